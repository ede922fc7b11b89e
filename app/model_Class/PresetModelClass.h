#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// One camera preset button, a row of vistrelpreset. The three commands are Pelco-D frames as
// hexadecimal text.
struct PresetModelClass
{
    std::optional<int> id;
    int presetIndex = 0;
    QString presetDefaultName;
    QString presetActiveName;
    int isActive = 0;
    QString presetSaveCommands;
    QString presetDeleteCommands;
    QString presetCallCommands;

    QVariantMap toMap() const;
    static PresetModelClass fromMap(const QVariantMap &row);

    // The seeded preset at the given position 0..7.
    static PresetModelClass seed(int presetIndex);
    // A Pelco-D frame for camera address 1 with the given command byte and preset number.
    static QString pelcoPresetFrame(int command, int presetIndex);

    bool operator==(const PresetModelClass &) const = default;
};
