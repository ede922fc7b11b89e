#include "views/vistrel/VistrelController.h"

#include "database/DatabaseHelper.h"
#include "routes/ControllerRegistry.h"
#include "utilities/PreferencesStore.h"
#include "view_models/TextButtonObject.h"
#include "view_models/base_station/VistrelCommands.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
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
    for (int i = 0; i < _count.visiblePresetCount && i < _presetList.size(); ++i) {
        const bool plus = PresetRowRules::itemKind(i, _count) == PresetRowRules::ItemKind::Plus;
        items.append(QVariantMap{{QStringLiteral("kind"), plus ? QStringLiteral("plus") : QStringLiteral("preset")},
            {QStringLiteral("row"), i},
            {QStringLiteral("label"), plus ? QStringLiteral("+") : PresetRowRules::buttonLabel(_presetList.at(i))}});
    }
    return items;
}

// The store answers from its worker thread. Qt 6.4 asserts when a continuation's context is gone
// by then, so the answers come back through the application object and check for this one.
QFuture<void> VistrelController::fetchCamerasFromDatabaseController()
{
    return DatabaseHelper::instance()->getCameraList().then(
        QCoreApplication::instance(), [self = QPointer(this)](const QList<CameraModelClass> &cameras) {
            if (self)
                self->setCameraList(cameras);
        });
}

void VistrelController::savedDataInPreference(const QString &address)
{
    PreferencesStore::instance()->setString(QStringLiteral("vistrelValue"), address);
}

QFuture<QList<PresetModelClass>> VistrelController::fetchPresetsFromDatabase()
{
    return DatabaseHelper::instance()->getPresetList().then(
        QCoreApplication::instance(), [self = QPointer(this)](const QList<PresetModelClass> &presets) {
            if (!self)
                return presets;
            self->_presetList = presets;
            self->presetListCountCalculator();
            emit self->presetListChanged();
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
    if (!hasRow(row) || name.isEmpty())
        return false;
    PresetModelClass &preset = _presetList[row];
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
    if (preset.presetIndex > 3)
        preset.isActive = 0;
    preset.presetActiveName = preset.presetDefaultName;
    if (!VistrelCommands().sendPresetCommand(preset.presetDeleteCommands))
        return false;
    DatabaseHelper::instance()->updatePreset(preset);
    return true;
}
