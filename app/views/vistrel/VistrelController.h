#pragma once

#include "database/CameraModelClass.h"
#include "model_Class/PresetModelClass.h"
#include "routes/ControllerWithBackground.h"
#include "views/vistrel/PresetRowRules.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Controller of the camera page: the room's cameras and the camera's eight presets as the page
// shows them, and what the preset row and its edit dialog do with them.
class VistrelController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QVariantList cameraList READ cameraListValue NOTIFY cameraListChanged)
    Q_PROPERTY(QVariantList presetItems READ presetItems NOTIFY presetListChanged)
    Q_PROPERTY(int visiblePresetCount READ visiblePresetCount NOTIFY presetListChanged)
    Q_PROPERTY(bool isPlusShown READ isPlusShown NOTIFY presetListChanged)
    Q_PROPERTY(int maximumNameLength READ nameLengthLimit CONSTANT)

public:
    explicit VistrelController(QObject *parent = nullptr);

    void onInit() override;

    const QList<CameraModelClass> &cameraList() const { return _cameraList; }
    void setCameraList(const QList<CameraModelClass> &cameras);
    // Each camera as {ip, cameraName, isCameraSelected}.
    QVariantList cameraListValue() const;

    const QList<PresetModelClass> &presetList() const { return _presetList; }
    int visiblePresetCount() const { return _count.visiblePresetCount; }
    bool isPlusShown() const { return _count.isPlusShown; }
    // The row's items as {kind: "preset" or "plus", row, label}.
    QVariantList presetItems() const;

    QFuture<void> fetchCamerasFromDatabaseController();
    void savedDataInPreference(const QString &address);

    Q_INVOKABLE void reloadPresets() { fetchPresetsFromDatabase(); }
    QFuture<QList<PresetModelClass>> fetchPresetsFromDatabase();
    int presetListCountCalculator();
    Q_INVOKABLE QString deleteButtonText(int row) const;
    // Label and name field of the edit dialog for the row.
    Q_INVOKABLE QString activeName(int row) const;

    // A tap on a preset: the camera goes to it, while there is a network.
    Q_INVOKABLE void recallPreset(int row) const;
    // The dialog's buttons. False when the row's command cannot be sent: the dialog stays open
    // and the change stays in memory.
    Q_INVOKABLE bool savePreset(int row, const QString &name);
    Q_INVOKABLE bool clearPreset(int row);

    static constexpr int maximumNameLength = 10;
    int nameLengthLimit() const { return maximumNameLength; }

signals:
    void cameraListChanged();
    void presetListChanged();

private:
    bool hasRow(int row) const { return row >= 0 && row < _presetList.size(); }

    QList<CameraModelClass> _cameraList;
    QList<PresetModelClass> _presetList;
    PresetRowRules::Count _count{0, true};
};
