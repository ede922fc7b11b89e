#include "utilities/JsonText.h"

#include <QHash>
#include <QStringDecoder>

#include <cmath>

namespace {
// As deep as QJsonDocument reads.
constexpr int maximumDepth = 1024;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the UTF-8 sequence of one code point at `at` (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 when there is none.
qsizetype utf8Length(QByteArrayView text, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return at + i < text.size() ? uchar(text.at(at + i)) : 0u; };
    const auto continuation = [](uint b, uint low = 0x80, uint high = 0xBF) { return b >= low && b <= high; };
    const uint lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uint low = lead == 0xE0 ? 0xA0 : 0x80;
        const uint high = lead == 0xED ? 0x9F : 0xBF;
        return continuation(byte(1), low, high) && continuation(byte(2)) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uint low = lead == 0xF0 ? 0x90 : 0x80;
        const uint high = lead == 0xF4 ? 0x8F : 0xBF;
        return continuation(byte(1), low, high) && continuation(byte(2)) && continuation(byte(3)) ? 4 : 0;
    }
    return 0;
}

// One pass over the text that checks it and notes where the fields of its objects stand.
class Scanner
{
public:
    explicit Scanner(QByteArrayView text) : _text(text) { }

    // The object's members one by one (its own level read here, the levels below as `object`
    // reads them), each bad one skipped up to where the next one starts.
    std::optional<JsonText::Recovered> recovered(int levels)
    {
        if (_text.startsWith("\xEF\xBB\xBF"))
            _at = 3;
        space();
        if (peek() != '{')
            return std::nullopt;
        ++_at;
        const qsizetype afterBrace = _at;
        space();
        // Looked for at the first damage only: an intact text costs one pass.
        const qsizetype firstMemberAt = _at;
        std::optional<QByteArray> memberLine;
        JsonText::Recovered result;
        bool clean = true;
        bool closed = closes(&result, &clean);
        while (!closed && _at < _text.size()) {
            const qsizetype memberAt = _at;
            // The object itself is the first level.
            _depth = 1;
            JsonText::Field field;
            std::optional<JsonText::Span> key;
            const bool read = member(&field, levels - 1, &key);
            const qsizetype memberEnd = _at;
            if (read) {
                space();
                if (take(',')) {
                    space();
                    result.fields.append(std::move(field));
                    continue;
                }
                if (peek() == '}') {
                    result.fields.append(std::move(field));
                    closed = closes(&result, &clean);
                    continue;
                }
            }
            clean = false;
            if (!memberLine)
                memberLine = memberLineStart(afterBrace, firstMemberAt);
            const QByteArray &start = *memberLine;
            // A member followed by stray bytes stands, unless it takes in a line that starts a
            // member: then a string in it ran on past its end.
            const bool stands
                = read && !start.isEmpty() && !_text.sliced(memberAt, _at - memberAt).contains(QByteArrayView(start));
            if (stands)
                result.fields.append(std::move(field));
            const qsizetype from = stands ? memberEnd : memberAt;
            const qsizetype next = start.isEmpty() ? -1 : _text.indexOf(QByteArrayView(start), from);
            const qsizetype end = next < 0 ? _text.size() : next + 1; // the next member's line, after its break
            if (!stands)
                result.leftOut.append({{memberAt, end - memberAt}, key});
            else if (const qsizetype stray = firstNonSpace(memberEnd, end); stray < end)
                result.leftOut.append({{stray, end - stray}, std::nullopt});
            _at = end;
            space();
        }
        if (closed) {
            space();
            result.trailing = {_at, _text.size() - _at};
        }
        result.whole = clean && closed && result.trailing.size == 0;
        return result;
    }

private:
    char peek() const { return _at < _text.size() ? _text.at(_at) : '\0'; }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++_at;
        return true;
    }

    void space()
    {
        while (_at < _text.size()) {
            const char c = _text.at(_at);
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++_at;
        }
    }

    // `fields` (when not null) takes the fields of the value if it is an object, with their own
    // down to `levels` more levels.
    bool value(QList<JsonText::Field> *fields, int levels)
    {
        switch (peek()) {
        case '{':
            return object(fields, levels - 1);
        case '[':
            return array();
        case '"':
            return string();
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }

    // The items of an object or an array, up to its closing character, separated by commas.
    template <typename Item> bool items(char closing, Item item)
    {
        if (++_depth > maximumDepth)
            return false;
        ++_at; // the opening brace or bracket
        space();
        if (!take(closing)) {
            for (;;) {
                if (!item())
                    return false;
                space();
                if (take(closing))
                    break;
                if (!take(','))
                    return false;
                space();
            }
        }
        --_depth;
        return true;
    }

    bool object(QList<JsonText::Field> *fields, int levels)
    {
        return items('}', [&] {
            JsonText::Field field;
            if (!member(fields ? &field : nullptr, levels))
                return false;
            if (fields)
                fields->append(std::move(field));
            return true;
        });
    }

    // One "key": value of an object; `key` (when not null) takes the key once it has been read.
    bool member(JsonText::Field *field, int levels, std::optional<JsonText::Span> *key = nullptr)
    {
        const qsizetype keyAt = _at;
        if (peek() != '"' || !string())
            return false;
        const JsonText::Span readKey{keyAt, _at - keyAt};
        if (key)
            *key = readKey;
        space();
        if (!take(':'))
            return false;
        space();
        const qsizetype valueAt = _at;
        if (!value(field && levels > 0 ? &field->fields : nullptr, levels))
            return false;
        if (field) {
            field->key = readKey;
            field->value = {valueAt, _at - valueAt};
        }
        return true;
    }

    // Takes a closing brace, or one that only looks like the end: a member or a comma after it
    // (on its line or the next) makes it a stray byte, left out, and the members go on.
    bool closes(JsonText::Recovered *result, bool *clean)
    {
        if (!take('}'))
            return false;
        const qsizetype after = firstNonSpace(_at, _text.size());
        if (after == _text.size() || (_text.at(after) != ',' && _text.at(after) != '"'))
            return true;
        *clean = false;
        result->leftOut.append({{_at - 1, 1}, std::nullopt});
        _at = after;
        if (take(','))
            space();
        return false;
    }

    // Where the first byte that is not white space stands in [from, to), or `to`.
    qsizetype firstNonSpace(qsizetype from, qsizetype to) const
    {
        while (from < to && QByteArrayView(" \t\n\r").contains(_text.at(from)))
            ++from;
        return from;
    }

    // How the line of a member of the object starts (its break, its indentation and the quote of
    // its key): as most lines that open an object do (the store's members are objects, and one
    // damaged line does not decide), else as the first member's line does; nothing when the
    // members do not stand on lines of their own.
    QByteArray memberLineStart(qsizetype afterBrace, qsizetype firstMemberAt) const
    {
        QHash<QByteArray, int> opening;
        for (qsizetype at = _text.indexOf('\n', afterBrace); at >= 0;) {
            const qsizetype next = _text.indexOf('\n', at + 1);
            const QByteArrayView line = _text.sliced(at, (next < 0 ? _text.size() : next) - at).trimmed();
            const qsizetype indented = firstNonSpace(at + 1, _text.size());
            if (line.startsWith('"') && line.endsWith('{') && (next < 0 || indented < next))
                ++opening[_text.sliced(at, indented - at + 1).toByteArray()];
            at = next;
        }
        QByteArray most;
        for (auto it = opening.cbegin(); it != opening.cend(); ++it) {
            const int count = opening.value(most);
            if (it.value() > count || (it.value() == count && it.key().size() < most.size()))
                most = it.key();
        }
        if (!most.isEmpty())
            return most;
        const QByteArrayView gap = _text.sliced(afterBrace, firstMemberAt - afterBrace);
        if (const qsizetype lineBreak = gap.lastIndexOf('\n');
            lineBreak >= 0 && firstMemberAt < _text.size() && _text.at(firstMemberAt) == '"')
            return gap.sliced(lineBreak).toByteArray() + '"';
        return {};
    }

    bool array()
    {
        return items(']', [&] { return value(nullptr, 0); });
    }

    // As QJsonDocument reads strings: any UTF-8 between the quotes, control characters too, and
    // a backslash before any byte but 'u' standing for that byte.
    bool string()
    {
        ++_at; // the opening quote
        while (_at < _text.size()) {
            const uchar c = uchar(_text.at(_at));
            if (c == '"') {
                ++_at;
                return true;
            }
            if (c == '\\') {
                ++_at;
                if (_at >= _text.size())
                    return false;
                if (_text.at(_at) == 'u') {
                    for (int i = 1; i <= 4; ++i) {
                        if (_at + i >= _text.size() || hexValue(_text.at(_at + i)) < 0)
                            return false;
                    }
                    _at += 4;
                }
                ++_at;
            } else if (c < 0x80) {
                ++_at;
            } else {
                const qsizetype length = utf8Length(_text, _at);
                if (length == 0)
                    return false;
                _at += length;
            }
        }
        return false;
    }

    // As QJsonDocument reads numbers: a sign, digits, a fraction and an exponent, each digit
    // string possibly empty, that convert to a double in its range.
    bool number()
    {
        const qsizetype start = _at;
        take('-');
        if (!take('0')) {
            while (isDigit(peek()))
                ++_at;
        }
        if (take('.')) {
            while (isDigit(peek()))
                ++_at;
        }
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            while (isDigit(peek()))
                ++_at;
        }
        return JsonText::numberValue(_text.sliced(start, _at - start)).has_value();
    }

    bool word(QByteArrayView expected)
    {
        if (!_text.sliced(_at).startsWith(expected))
            return false;
        _at += expected.size();
        return true;
    }

    QByteArrayView _text;
    qsizetype _at = 0;
    int _depth = 0;
};
} // namespace

std::optional<QList<JsonText::Field>> JsonText::objectFields(QByteArrayView text, int levels)
{
    std::optional<Recovered> read = readObject(text, levels);
    if (!read || !read->whole)
        return std::nullopt;
    return std::move(read->fields);
}

std::optional<JsonText::Recovered> JsonText::readObject(QByteArrayView text, int levels)
{
    return Scanner(text).recovered(qMax(levels, 1));
}

QString JsonText::decodeString(QByteArrayView text)
{
    const qsizetype end = text.size() - 1; // the closing quote
    const QByteArrayView inner = text.sliced(1, end - 1);
    // Without escapes, as QJsonDocument decodes it (a byte-order mark at its start is dropped).
    if (!inner.contains('\\'))
        return QString::fromUtf8(inner);
    QString decoded;
    decoded.reserve(inner.size());
    qsizetype run = 1;
    // With escapes, every character is kept, a byte-order mark too.
    QStringDecoder utf8(
        QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const auto flushRun = [&](qsizetype upTo) {
        if (upTo > run)
            decoded += utf8(text.sliced(run, upTo - run));
    };
    for (qsizetype i = 1; i < end; ++i) {
        if (text.at(i) != '\\')
            continue;
        flushRun(i);
        const char escape = text.at(++i);
        switch (escape) {
        case 'b':
            decoded += QChar(0x08);
            break;
        case 'f':
            decoded += QChar(0x0C);
            break;
        case 'n':
            decoded += QChar(0x0A);
            break;
        case 'r':
            decoded += QChar(0x0D);
            break;
        case 't':
            decoded += QChar(0x09);
            break;
        case 'u': {
            char16_t unit = 0;
            for (int k = 1; k <= 4; ++k)
                unit = char16_t(unit * 16 + hexValue(text.at(i + k)));
            // A surrogate pair written as two escapes comes out as the pair it is.
            decoded += QChar(unit);
            i += 4;
            break;
        }
        default: // '"', '\\', '/' and any other byte stand for themselves
            decoded += QLatin1Char(escape);
            break;
        }
        run = i + 1;
    }
    flushRun(end);
    return decoded;
}

JsonText::StringShape JsonText::stringShape(QByteArrayView text)
{
    StringShape shape;
    const qsizetype end = text.size() - 1; // the closing quote
    for (qsizetype i = 1; i < end; ++i) {
        const uchar c = uchar(text.at(i));
        if (c == '\\') {
            // A backslash before any byte but 'u' stands for that byte, a NUL too.
            int unit = text.at(++i);
            if (unit == 'u') {
                unit = 0;
                for (int k = 1; k <= 4; ++k)
                    unit = unit * 16 + hexValue(text.at(i + k));
                i += 4;
            }
            shape.holdsNul = shape.holdsNul || unit == 0;
            ++shape.length;
        } else if (c < 0x80 || c >= 0xC0) {
            // A lead byte: a sequence of four stands for a surrogate pair.
            shape.length += c >= 0xF0 ? 2 : 1;
            shape.holdsNul = shape.holdsNul || c == 0;
        }
    }
    return shape;
}

QJsonValue JsonText::decodeValue(QByteArrayView text)
{
    if (text.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    switch (text.front()) {
    case '"':
        return decodeString(text);
    case 't':
        return true;
    case 'f':
        return false;
    case 'n':
        return QJsonValue(QJsonValue::Null);
    case '{':
    case '[':
        return QJsonValue(QJsonValue::Undefined);
    default:
        break;
    }
    return numberValue(text).value_or(QJsonValue(QJsonValue::Undefined));
}

std::optional<QJsonValue> JsonText::numberValue(QByteArrayView text)
{
    const QByteArray number = QByteArray::fromRawData(text.data(), text.size());
    bool ok = false;
    if (!number.contains('.') && !number.contains('e') && !number.contains('E')) {
        const qlonglong integer = number.toLongLong(&ok);
        if (ok)
            return QJsonValue(qint64(integer));
    }
    const double value = number.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // A whole number a 64-bit integer holds is kept as one.
    if (std::trunc(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return QJsonValue(qint64(value));
    return QJsonValue(value);
}
