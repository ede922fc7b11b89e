/*
 * Maps a camera preset to and from a keyed row and builds the preset's initial contents. seed()
 * fills the three command texts through pelcoPresetFrame(); toMap() and fromMap() use the same
 * keys, so a key renamed in one must be renamed in the other.
 */
#include "model_Class/PresetModelClass.h"

QVariantMap PresetModelClass::toMap() const
{
    // An id of none becomes an invalid QVariant, which fromMap() turns back into none.
    return {{QStringLiteral("id"), id ? QVariant(*id) : QVariant()}, {QStringLiteral("presetIndex"), presetIndex},
        {QStringLiteral("presetSaveCommands"), presetSaveCommands},
        {QStringLiteral("presetDeleteCommands"), presetDeleteCommands},
        {QStringLiteral("presetCallCommands"), presetCallCommands},
        {QStringLiteral("presetDefaultName"), presetDefaultName},
        {QStringLiteral("presetActiveName"), presetActiveName}, {QStringLiteral("isActive"), isActive}};
}

PresetModelClass PresetModelClass::fromMap(const QVariantMap &row)
{
    PresetModelClass model;
    const QVariant id = row.value(QStringLiteral("id"));
    // Without this test toInt() would turn a null or missing id into 0, which looks like a real
    // id.
    if (!id.isNull())
        model.id = id.toInt();
    model.presetIndex = row.value(QStringLiteral("presetIndex")).toInt();
    model.presetSaveCommands = row.value(QStringLiteral("presetSaveCommands")).toString();
    model.presetDeleteCommands = row.value(QStringLiteral("presetDeleteCommands")).toString();
    model.presetCallCommands = row.value(QStringLiteral("presetCallCommands")).toString();
    model.presetDefaultName = row.value(QStringLiteral("presetDefaultName")).toString();
    model.presetActiveName = row.value(QStringLiteral("presetActiveName")).toString();
    model.isActive = row.value(QStringLiteral("isActive")).toInt();
    return model;
}

// Builds fourteen hexadecimal digits: the sync byte, the five bytes of the array and the checksum.
// Command 0x07 with preset 7 adds up to 01+00+07+00+07 = 0F and gives "FF01000700070F".
QString PresetModelClass::pelcoPresetFrame(int command, int presetIndex)
{
    // Sync byte FF, address 01, then command 1 and 2, data 1 and 2, and the checksum: the sum of
    // bytes 2 to 6 modulo 256.
    const int bytes[] = {0x01, 0x00, command & 0xFF, 0x00, presetIndex & 0xFF};
    int sum = 0;
    QString frame = QStringLiteral("FF");
    for (int byte : bytes) {
        sum += byte;
        // Width 2 with a zero fill keeps each byte at two digits, so 7 is written "07".
        frame += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    frame += QStringLiteral("%1").arg(sum % 256, 2, 16, QLatin1Char('0')).toUpper();
    return frame;
}

PresetModelClass PresetModelClass::seed(int presetIndex)
{
    PresetModelClass model;
    model.presetIndex = presetIndex;
    // Names count from 1 while the frames carry the position itself: position 0 is named "Preset
    // 1".
    model.presetDefaultName = QStringLiteral("Preset %1").arg(presetIndex + 1);
    model.presetActiveName = model.presetDefaultName;
    // Positions 0 to 3 start active, 4 to 7 inactive.
    model.isActive = presetIndex < 4 ? 1 : 0;
    model.presetSaveCommands = pelcoPresetFrame(0x03, presetIndex);
    model.presetDeleteCommands = pelcoPresetFrame(0x05, presetIndex);
    model.presetCallCommands = pelcoPresetFrame(0x07, presetIndex);
    return model;
}
