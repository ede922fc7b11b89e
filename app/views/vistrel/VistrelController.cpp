/*
 * Feeds the camera page from the database and carries out what its preset row asks for. onInit
 * starts two separate reads, whose answers replace _cameraList and _presetList and emit the
 * signals that make the page read them again. _count is derived from _presetList and decides which
 * preset items appear. Saving or clearing a preset changes the row in memory first, then sends the
 * camera command, and reaches the database only if the sending succeeded.
 */
#include "views/vistrel/VistrelController.h"

#include "database/DatabaseHelper.h"
#include "routes/ControllerRegistry.h"
#include "utilities/FutureSteps.h"
#include "utilities/PreferencesStore.h"
#include "view_models/TextButtonObject.h"
#include "view_models/base_station/VistrelCommands.h"

namespace {
// Its initialiser runs at static initialisation and registers the factory; nothing reads the
// constant itself.
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<VistrelController>();
}

VistrelController::VistrelController(QObject *parent) : ControllerWithBackground(parent)
{
    TextButtonObject::textButtonObjectList();
}

void VistrelController::onInit()
{
    fetchPresetsFromDatabase();
    fetchCamerasFromDatabaseController();
}

void VistrelController::setCameraList(const QList<CameraModelClass> &cameras)
{
    _cameraList = cameras;
    emit cameraListChanged();
}

QVariantList VistrelController::cameraListValue() const
{
    QVariantList cameras;
    for (const CameraModelClass &camera : _cameraList) {
        cameras.append(QVariantMap{{QStringLiteral("ip"), camera.ip.value_or(QString())},
            {QStringLiteral("cameraName"), camera.cameraName.value_or(QString())},
            {QStringLiteral("isCameraSelected"), camera.isCameraSelected}});
    }
    return cameras;
}

QVariantList VistrelController::presetItems() const
{
    QVariantList items;
    // With a visible count of 5 and eight presets, rows 0 to 4 are listed; the second bound keeps
    // at() in range if the list is shorter.
    for (int i = 0; i < _count.visiblePresetCount && i < _presetList.size(); ++i) {
        const bool plus = PresetRowRules::itemKind(i, _count) == PresetRowRules::ItemKind::Plus;
        items.append(QVariantMap{{QStringLiteral("kind"), plus ? QStringLiteral("plus") : QStringLiteral("preset")},
            {QStringLiteral("row"), i},
            {QStringLiteral("label"), plus ? QStringLiteral("+") : PresetRowRules::buttonLabel(_presetList.at(i))}});
    }
    return items;
}

// The store answers from its worker thread; the answers are taken while this controller lives.
QFuture<void> VistrelController::fetchCamerasFromDatabaseController()
{
    return FutureSteps::after(DatabaseHelper::instance()->getCameraList(), this,
        [this](const QFuture<QList<CameraModelClass>> &cameras) { setCameraList(FutureSteps::resultOf(cameras)); });
}

void VistrelController::savedDataInPreference(const QString &address)
{
    PreferencesStore::instance()->setString(PreferenceKeys::vistrelValue, address);
}

QFuture<QList<PresetModelClass>> VistrelController::fetchPresetsFromDatabase()
{
    return FutureSteps::after(
        DatabaseHelper::instance()->getPresetList(), this, [this](const QFuture<QList<PresetModelClass>> &read) {
            const QList<PresetModelClass> presets = FutureSteps::resultOf(read);
            _presetList = presets;
            // Must precede the signal: the properties it refreshes read _count, which would still
            // describe the previous list.
            presetListCountCalculator();
            emit presetListChanged();
            return presets;
        });
}

int VistrelController::presetListCountCalculator()
{
    _count = PresetRowRules::presetListCount(_presetList);
    return _count.visiblePresetCount;
}

QString VistrelController::deleteButtonText(int row) const
{
    return hasRow(row) ? PresetRowRules::deleteButtonText(_presetList.at(row), _count) : QStringLiteral("Clear");
}

QString VistrelController::activeName(int row) const
{
    return hasRow(row) ? PresetRowRules::buttonLabel(_presetList.at(row)) : QString();
}

void VistrelController::recallPreset(int row) const
{
    if (hasRow(row))
        VistrelCommands().recallPreset(_presetList.at(row).presetCallCommands);
}

bool VistrelController::savePreset(int row, const QString &name)
{
    // Refused before anything is touched, so the stored name and active flag stay as they were.
    if (!hasRow(row) || name.isEmpty())
        return false;
    // A reference into the list: the edits below remain in _presetList even when the command
    // fails.
    PresetModelClass &preset = _presetList[row];
    // Cut to ten characters, so "Living room" is kept as "Living roo".
    preset.presetActiveName = name.left(maximumNameLength);
    preset.isActive = 1;
    if (!VistrelCommands().sendPresetCommand(preset.presetSaveCommands))
        return false;
    DatabaseHelper::instance()->updatePreset(preset);
    return true;
}

bool VistrelController::clearPreset(int row)
{
    if (!hasRow(row))
        return false;
    PresetModelClass &preset = _presetList[row];
    // Presets with an index up to 3 keep their active flag and only get the default name back;
    // index 5, for example, also becomes inactive.
    if (preset.presetIndex > 3)
        preset.isActive = 0;
    preset.presetActiveName = preset.presetDefaultName;
    if (!VistrelCommands().sendPresetCommand(preset.presetDeleteCommands))
        return false;
    DatabaseHelper::instance()->updatePreset(preset);
    return true;
}
