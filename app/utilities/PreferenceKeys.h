#pragma once

#include <QList>
#include <QString>

#include <limits>

// Every key of the preferences: its value's type, the bound of its kind, and whether the
// sign-out removes it and whether it is kept only sealed. The store reads and writes through
// these keys alone, so a key's type is the one its readers get; a stored value past its bound is
// not the program's own and is left out.
namespace PreferenceKeys {
enum class Type { String, Bool, Int, Double };

// A text holds at most `longest` UTF-16 units and no NUL; a number lies within [lowest, highest].
struct Bound
{
    // What the value is, as a log line names it ("a room name").
    const char *kind;
    qsizetype longest = 0;
    double lowest = 0;
    double highest = 0;
};

struct Key
{
    enum Flag { Session = 0x1, Sealed = 0x2 };

    const char *name;
    Type type;
    Bound bound;
    int flags = 0;

    QString text() const { return QString::fromLatin1(name); }
    // Removed by both sign-outs.
    bool isSession() const { return flags & Session; }
    // Kept only in protected form ("token", "userId").
    bool isSealed() const { return flags & Sealed; }
};

template <typename T> constexpr Type typeOf();
template <> constexpr Type typeOf<QString>()
{
    return Type::String;
}
template <> constexpr Type typeOf<bool>()
{
    return Type::Bool;
}
template <> constexpr Type typeOf<int>()
{
    return Type::Int;
}
template <> constexpr Type typeOf<double>()
{
    return Type::Double;
}

// A key whose value is a T: the store's typed reads and writes take it, so a reader of another
// type does not compile.
template <typename T> struct Typed : Key
{
    constexpr Typed(const char *name, Bound bound, int flags = 0) : Key{name, typeOf<T>(), bound, flags} { }
};
using TextKey = Typed<QString>;
using BoolKey = Typed<bool>;
using IntKey = Typed<int>;
using DoubleKey = Typed<double>;

// The kinds of value.
namespace Bounds {
// An IPv4 literal is 15 characters at most; the room records may pad theirs.
inline constexpr Bound address{"a device address", 64};
inline constexpr Bound personName{"a person's name", 256};
inline constexpr Bound roomName{"a room name", 256};
// RFC 5321 allows 254 characters.
inline constexpr Bound email{"an e-mail address", 320};
inline constexpr Bound accountId{"an account id", 256};
// A bearer token is a few kilobytes at most.
inline constexpr Bound token{"a sign-in token", 64 * 1024};
inline constexpr Bound modelCode{"a model code", 64};
inline constexpr Bound dateTime{"a date and time", 64};
inline constexpr Bound assetPath{"a picture's path", 256};
// One document of the base station, as its body cap bounds it (HttpBodyLimit::deviceDocument).
inline constexpr Bound document{"a device document", 1024 * 1024};
inline constexpr Bound datePattern{"a date pattern", 64};
inline constexpr Bound roomId{"a room id", 0, 0, std::numeric_limits<int>::max()};
// The screen saver's delay in minutes; 0 is off. A day is more than any choice offers.
inline constexpr Bound minutes{"a delay in minutes", 0, 0, 24 * 60};
inline constexpr Bound listPosition{"a list position", 0, 0, 99};
inline constexpr Bound mixerLevel{"a mixer level", 0, 0, 30};
} // namespace Bounds

inline constexpr TextKey ipAddress{"ipAddress", Bounds::address, Key::Session};
inline constexpr TextKey name{"name", Bounds::personName, Key::Session};
inline constexpr TextKey dravikServerValue{"dravikServerValue", Bounds::address, Key::Session};
inline constexpr TextKey vistrelValue{"vistrelValue", Bounds::address, Key::Session};
inline constexpr TextKey roomName{"roomName", Bounds::roomName, Key::Session};
inline constexpr TextKey email{"email", Bounds::email, Key::Session};
inline constexpr TextKey userId{"userId", Bounds::accountId, Key::Session | Key::Sealed};
inline constexpr TextKey token{"token", Bounds::token, Key::Session | Key::Sealed};
inline constexpr TextKey audioDevice{"audioDevice", Bounds::modelCode};
inline constexpr TextKey tokenExpireTime{"tokenExpireTime", Bounds::dateTime};
inline constexpr TextKey backgroundImageKey{"backgroundImageKey", Bounds::assetPath};
inline constexpr TextKey cachedMicInfo{"cachedMicInfo", Bounds::document};
inline constexpr TextKey cachedMicOptions{"cachedMicOptions", Bounds::document};
inline constexpr TextKey cachedMicEvent{"cachedMicEvent", Bounds::document};
inline constexpr IntKey roomId{"roomId", Bounds::roomId};
inline constexpr BoolKey isDialogShown{"isDialogShown", {"a yes or no"}};
inline constexpr IntKey selectedTimeInterval{"selectedTimeInterval", Bounds::minutes};
inline constexpr IntKey timeFormatListIndex{"timeFormatListIndex", Bounds::listPosition};
inline constexpr IntKey dateFormatListIndex{"dateFormatListIndex", Bounds::listPosition};
inline constexpr TextKey selectedDateFormat{"selectedDateFormat", Bounds::datePattern};
inline constexpr BoolKey selectedTimeFormat{"selectedTimeFormat", {"a yes or no"}};
inline constexpr DoubleKey changeMasterVol{"changeMasterVol", Bounds::mixerLevel};
inline constexpr DoubleKey changeLineOutKey{"changeLineOutKey", Bounds::mixerLevel};
inline constexpr DoubleKey changeAllMics{"changeAllMics", Bounds::mixerLevel};
inline constexpr DoubleKey changeAudio1{"changeAudio1", Bounds::mixerLevel};
inline constexpr DoubleKey changeAudio2Key{"changeAudio2Key", Bounds::mixerLevel};
inline constexpr DoubleKey changeUsbKey{"changeUsbKey", Bounds::mixerLevel};
inline constexpr DoubleKey changeBluetoothKey{"changeBluetoothKey", Bounds::mixerLevel};
inline constexpr DoubleKey changeMicrophoneKey{"changeMicrophoneKey", Bounds::mixerLevel};

// Every key, in the order of the table above; the session keys among them in the order the
// sign-out removes them.
const QList<const Key *> &all();
QList<const Key *> sessionKeys();
// The key of that name, or null for a name the program does not use.
const Key *find(const QString &name);

// How a value passes its key's bound, for a log line ("is 10485760 characters long, more than a
// room name may be (256)"); empty when it is within it. A text is measured in UTF-16 units.
QString pastBound(const Key &key, qsizetype length, bool holdsNul);
QString pastBound(const Key &key, QStringView text);
QString pastBound(const Key &key, double number);
} // namespace PreferenceKeys
