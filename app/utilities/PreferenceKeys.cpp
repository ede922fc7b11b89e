/*
 * Gathers the key constants into one list of pointers, from which the session keys and the lookup
 * by name are both drawn. A key missing from that list is therefore neither a session key nor
 * found by name. The bound checks return the rest of a log sentence, or an empty string for a
 * value within bounds.
 */
#include "utilities/PreferenceKeys.h"

#include <QHash>

const QList<const PreferenceKeys::Key *> &PreferenceKeys::all()
{
    static const QList<const Key *> keys{&ipAddress, &name, &dravikServerValue, &vistrelValue, &roomName, &email,
        &userId, &token, &audioDevice, &tokenExpireTime, &backgroundImageKey, &cachedMicInfo, &cachedMicOptions,
        &cachedMicEvent, &roomId, &isDialogShown, &selectedTimeInterval, &timeFormatListIndex, &dateFormatListIndex,
        &selectedDateFormat, &selectedTimeFormat, &changeMasterVol, &changeLineOutKey, &changeAllMics, &changeAudio1,
        &changeAudio2Key, &changeUsbKey, &changeBluetoothKey, &changeMicrophoneKey};
    return keys;
}

QList<const PreferenceKeys::Key *> PreferenceKeys::sessionKeys()
{
    QList<const Key *> keys;
    for (const Key *key : all()) {
        if (key->isSession())
            keys.append(key);
    }
    return keys;
}

const PreferenceKeys::Key *PreferenceKeys::find(const QString &name)
{
    static const QHash<QString, const Key *> byName = [] {
        QHash<QString, const Key *> keys;
        for (const Key *key : all())
            keys.insert(key->text(), key);
        return keys;
    }();
    // An unknown name gives the hash's default value, which for a pointer is null.
    return byName.value(name);
}

QString PreferenceKeys::pastBound(const Key &key, qsizetype length, bool holdsNul)
{
    const QString kind = QString::fromLatin1(key.bound.kind);
    // The bound itself is allowed: a room name of 256 units passes, one of 257 does not.
    if (length > key.bound.longest)
        return QStringLiteral("is %1 characters long, more than %2 may be (%3)")
            .arg(length)
            .arg(kind)
            .arg(key.bound.longest);
    if (holdsNul)
        return QStringLiteral("holds a NUL character, which %1 never does").arg(kind);
    return {};
}

QString PreferenceKeys::pastBound(const Key &key, QStringView text)
{
    return pastBound(key, text.size(), text.contains(QChar(0)));
}

QString PreferenceKeys::pastBound(const Key &key, double number)
{
    // Asked this way round, NaN fails both comparisons and is reported as outside.
    if (number >= key.bound.lowest && number <= key.bound.highest)
        return {};
    // The default of 6 digits would show the highest room id, 2147483647, as 2.14748e+09.
    const auto text = [](double value) { return QString::number(value, 'g', 16); };
    return QStringLiteral("is %1, outside what %2 may be (%3 to %4)")
        .arg(text(number), QString::fromLatin1(key.bound.kind), text(key.bound.lowest), text(key.bound.highest));
}
