#pragma once

#include <QByteArrayView>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Reading JSON text in place: the text is checked as QJsonDocument checks it (RFC 8259 with its
// few allowances: control characters in strings, a backslash before any byte, digits left out
// of a number that still converts; UTF-8; at most 1024 levels), and its fields are given as
// where they stand in it, without building their values. A large text is so held once, as it
// is, and a value is decoded only when it is asked for.
namespace JsonText {
// A stretch of the text.
struct Span
{
    qsizetype at = 0;
    qsizetype size = 0;

    QByteArrayView in(QByteArrayView text) const { return text.sliced(at, size); }
    bool operator==(const Span &) const = default;
};

// One field of an object: its key's text (a JSON string, quotes included) and its value's text.
struct Field
{
    Span key;
    Span value;
    // The value's own fields when it is an object and its level was asked for.
    QList<Field> fields;
};

// The fields of a text that is one JSON object, in their order, with the fields of objects
// nested in them down to `levels` levels (1: the object's own fields only); nothing when the
// text is not valid JSON or its value not an object. A UTF-8 byte-order mark before it and
// white space around it are allowed, as QJsonDocument allows them.
std::optional<QList<Field>> objectFields(QByteArrayView text, int levels = 1);

// What can be read of a text that begins as a JSON object, member by member, so that one bad
// byte costs the member it stands in and no more.
struct Recovered
{
    // The members that are valid JSON, as objectFields gives them.
    QList<Field> fields;
    // A member that is not: the stretch from its start to where the next member starts (or the
    // text ends), and its key when that could be read.
    struct LeftOut
    {
        Span text;
        std::optional<Span> key;
    };
    QList<LeftOut> leftOut;
    // What follows the object's closing brace.
    Span trailing;
    // The text is one valid JSON object and nothing else: `fields` are all of them.
    bool whole = false;
};

// The members of a text that begins with an object (after a byte-order mark and white space);
// nothing when it does not. A member that is not valid JSON is skipped up to the next line that
// starts as the first member's line does (the layout of an indented document, in which a member
// begins on a line of its own): in a text without line breaks the members after a bad one are
// left out with it. A member that reads but is followed by stray bytes is kept unless it runs
// over such a line (a string that was not closed where it should have been).
std::optional<Recovered> readObject(QByteArrayView text, int levels = 1);

// The string that a JSON string's text (quotes included) stands for; the text must be valid.
QString decodeString(QByteArrayView text);
// The length in UTF-16 units of the string that a valid JSON string's text stands for, and
// whether it holds U+0000, without decoding it.
struct StringShape
{
    qsizetype length = 0;
    bool holdsNul = false;
};
StringShape stringShape(QByteArrayView text);
// A valid JSON value's text as the value QJsonDocument would read: a string, a number (an integer
// when it is written as one and fits), a bool or null; undefined for an object or an array.
QJsonValue decodeValue(QByteArrayView text);
// A number's text as QJsonDocument reads it (a whole number that fits is an integer), or nothing
// when it does not convert.
std::optional<QJsonValue> numberValue(QByteArrayView text);
} // namespace JsonText
