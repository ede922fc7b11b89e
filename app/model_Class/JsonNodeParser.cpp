/*
 * Parses JSON text into a JsonNode tree by recursive descent. One cursor, _pos, is shared by all
 * steps: parseValue() picks the step from the next character, and that step leaves the cursor just
 * behind what it consumed. Each step returns false on failure, which unwinds the recursion up to
 * parse(), the only place that hands out the result or the error.
 */
#include "model_Class/JsonNodeParser.h"

#include <QHash>

#include <limits>
#include <string_view>

std::optional<JsonNode> JsonNodeParser::parse(QStringView text, QString *error)
{
    JsonNodeParser parser(text);
    JsonNode root;
    parser.skipWhitespace();
    bool ok = parser.parseValue(root, 0);
    if (ok) {
        parser.skipWhitespace();
        // A document is exactly one value: "{} x" fails here at offset 3, though the object itself
        // was parsed.
        if (!parser.atEnd())
            ok = parser.fail(QStringLiteral("Unexpected character"));
    }
    if (!ok) {
        // The error is written only on failure; after a success the caller's string is unchanged.
        if (error)
            *error = parser._error;
        return std::nullopt;
    }
    return root;
}

bool JsonNodeParser::fail(const QString &message)
{
    // The first message wins, as it has the offset closest to the cause. Returning false lets
    // callers fail and return in one statement.
    if (_error.isEmpty())
        _error = QStringLiteral("FormatException: %1 (at offset %2)").arg(message).arg(_pos);
    return false;
}

void JsonNodeParser::skipWhitespace()
{
    while (!atEnd()) {
        const char16_t c = peek();
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            return;
        ++_pos;
    }
}

// Depth is the number of containers around this value. Only the two container cases raise it, so
// plain values don't count towards the limit.
bool JsonNodeParser::parseValue(JsonNode &out, int depth)
{
    if (atEnd())
        return fail(QStringLiteral("Unexpected end of input"));
    switch (peek()) {
    case u'{':
        return parseObject(out, depth + 1);
    case u'[':
        return parseArray(out, depth + 1);
    case u'"': {
        QString text;
        if (!parseString(text))
            return false;
        out = JsonNode::fromString(text);
        return true;
    }
    case u't':
        // The value is set before the literal is checked, which does no harm because parse() drops
        // the tree on failure.
        out = JsonNode::fromBool(true);
        return parseLiteral(u"true");
    case u'f':
        out = JsonNode::fromBool(false);
        return parseLiteral(u"false");
    case u'n':
        out = JsonNode();
        return parseLiteral(u"null");
    default:
        return parseNumber(out);
    }
}

bool JsonNodeParser::parseLiteral(QStringView literal)
{
    // The slice is cut short at the end of the text, so a truncated "tru" compares unequal and
    // isn't read past the end.
    if (_text.mid(_pos, literal.size()) != literal)
        return fail(QStringLiteral("Unexpected character"));
    _pos += literal.size();
    return true;
}

bool JsonNodeParser::parseObject(JsonNode &out, int depth)
{
    // Bounds the recursion, so deeply nested input ends in an error and not in an exhausted stack.
    // The outermost container has depth 1.
    if (depth > maximumDepth)
        return fail(QStringLiteral("Nesting too deep"));
    ++_pos; // '{'
    out = JsonNode::object();
    skipWhitespace();
    if (peek() == u'}') {
        ++_pos;
        return true;
    }
    // A repeated key keeps its first position and takes the last value.
    QHash<QString, size_t> positions;
    // After a comma the loop demands another key, so {"a":1,} fails at the closing brace.
    for (;;) {
        skipWhitespace();
        if (peek() != u'"')
            return fail(atEnd() ? QStringLiteral("Unexpected end of input") : QStringLiteral("Expected a key"));
        QString key;
        if (!parseString(key))
            return false;
        skipWhitespace();
        if (peek() != u':')
            return fail(QStringLiteral("Expected ':'"));
        ++_pos;
        skipWhitespace();
        JsonNode value;
        if (!parseValue(value, depth))
            return false;
        // The hash finds repeated keys without the linear search of insert(), which would be slow
        // for large objects. {"a":1,"b":2,"a":3} finds "a" at position 0 and ends as a=3, b=2.
        const auto known = positions.constFind(key);
        if (known != positions.cend()) {
            out.replaceValue(*known, std::move(value));
        } else {
            // The key count before appending is the index the new member will get, so this must
            // come before appendMember().
            positions.insert(key, out.keys().size());
            out.appendMember(key, std::move(value));
        }
        skipWhitespace();
        if (peek() == u',') {
            ++_pos;
            continue;
        }
        if (peek() == u'}') {
            ++_pos;
            return true;
        }
        return fail(atEnd() ? QStringLiteral("Unexpected end of input") : QStringLiteral("Expected ',' or '}'"));
    }
}

bool JsonNodeParser::parseArray(JsonNode &out, int depth)
{
    if (depth > maximumDepth)
        return fail(QStringLiteral("Nesting too deep"));
    ++_pos; // '['
    out = JsonNode::array();
    skipWhitespace();
    if (peek() == u']') {
        ++_pos;
        return true;
    }
    for (;;) {
        skipWhitespace();
        JsonNode value;
        // A trailing comma is rejected here: in [1,] the next value starts at the bracket, which
        // parseNumber() refuses.
        if (!parseValue(value, depth))
            return false;
        out.append(std::move(value));
        skipWhitespace();
        if (peek() == u',') {
            ++_pos;
            continue;
        }
        if (peek() == u']') {
            ++_pos;
            return true;
        }
        return fail(atEnd() ? QStringLiteral("Unexpected end of input") : QStringLiteral("Expected ',' or ']'"));
    }
}

// Each digit shifts the value by four bits: 00e9 goes 0, 0, 0xe, 0xe9. The cursor moves only after
// all four digits are valid, so an error points at the first of them.
bool JsonNodeParser::parseHex4(char16_t &out)
{
    if (_pos + 4 > _text.size())
        return fail(QStringLiteral("Unexpected end of input"));
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const char16_t c = _text.at(_pos + i).unicode();
        value <<= 4;
        if (c >= u'0' && c <= u'9')
            value |= unsigned(c - u'0');
        else if (c >= u'a' && c <= u'f')
            value |= unsigned(c - u'a' + 10);
        else if (c >= u'A' && c <= u'F')
            value |= unsigned(c - u'A' + 10);
        else
            return fail(QStringLiteral("Invalid unicode escape"));
    }
    _pos += 4;
    out = char16_t(value);
    return true;
}

bool JsonNodeParser::parseString(QString &out)
{
    ++_pos; // opening quote
    out.clear();
    for (;;) {
        if (atEnd())
            return fail(QStringLiteral("Unterminated string"));
        const char16_t c = peek();
        if (c == u'"') {
            ++_pos;
            return true;
        }
        // Raw control characters must be escaped in JSON. The copy loop below stops at them too,
        // so they end up at this check.
        if (c < 0x20)
            return fail(QStringLiteral("Control character in string"));
        if (c != u'\\') {
            // Copy the run of plain characters at once.
            const qsizetype start = _pos;
            while (!atEnd() && peek() != u'"' && peek() != u'\\' && peek() >= 0x20)
                ++_pos;
            // The run has at least one character, since the quote, backslash and control cases
            // were handled above; the loop therefore makes progress.
            out += _text.mid(start, _pos - start);
            continue;
        }
        ++_pos;
        if (atEnd())
            return fail(QStringLiteral("Unterminated string"));
        const char16_t escape = peek();
        ++_pos;
        // The one-letter escapes and what they stand for.
        static constexpr std::u16string_view letters = u"\"\\/bfnrt";
        static constexpr std::u16string_view meanings = u"\"\\/\b\f\n\r\t";
        // Both tables share their index: the letter n is at 5 in letters, and index 5 of meanings
        // is the line feed.
        if (const size_t at = letters.find(escape); at != std::u16string_view::npos) {
            out += QChar(meanings[at]);
        } else if (escape == u'u') {
            char16_t unit = 0;
            if (!parseHex4(unit))
                return false;
            out += QChar(unit);
        } else {
            // Steps back so that the reported offset is that of the bad letter.
            --_pos;
            return fail(QStringLiteral("Invalid escape"));
        }
    }
}

// Scans the literal by the JSON grammar first and converts it afterwards, so forms that JSON
// forbids, such as "+1", ".5" or "1.", never reach the Qt conversions.
bool JsonNodeParser::parseNumber(JsonNode &out)
{
    const qsizetype start = _pos;
    auto digits = [this] {
        const qsizetype from = _pos;
        while (!atEnd() && peek() >= u'0' && peek() <= u'9')
            ++_pos;
        return _pos - from;
    };
    if (peek() == u'-')
        ++_pos;
    // A leading zero stands alone. In 012 only the 0 is consumed, and the caller then fails on the
    // 1.
    if (peek() == u'0') {
        ++_pos;
    } else if (digits() == 0) {
        // Back to the start, so the offset names the beginning of the value, also after a lone
        // minus sign.
        _pos = start;
        return fail(atEnd() ? QStringLiteral("Unexpected end of input") : QStringLiteral("Unexpected character"));
    }
    bool integral = true;
    if (peek() == u'.') {
        integral = false;
        ++_pos;
        if (digits() == 0)
            return fail(QStringLiteral("Invalid number"));
    }
    if (peek() == u'e' || peek() == u'E') {
        // An exponent makes the number a decimal one even if its value is whole: 1e2 becomes
        // Double 100 and fails as an integer member.
        integral = false;
        ++_pos;
        if (peek() == u'+' || peek() == u'-')
            ++_pos;
        if (digits() == 0)
            return fail(QStringLiteral("Invalid number"));
    }
    const QByteArray literal = _text.mid(start, _pos - start).toLatin1();
    // 9223372036854775807 still fits and becomes an Integer; one more overflows and falls through
    // to the conversion below, giving a Double.
    if (integral) {
        bool ok = false;
        const qint64 value = literal.toLongLong(&ok, 10);
        if (ok) {
            out = JsonNode::fromInteger(value);
            return true;
        }
        // Too large for an integer: it stays a number, but not an integer one.
    }
    bool ok = false;
    const double value = literal.toDouble(&ok);
    // toDouble reports overflow as failure; the literal is well-formed, so keep the infinity.
    out = JsonNode::fromDouble(ok ? value
                                  : (literal.startsWith('-') ? -std::numeric_limits<double>::infinity()
                                                             : std::numeric_limits<double>::infinity()));
    return true;
}
