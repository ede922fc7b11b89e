/*
 * Holds a JSON value as a tagged tree and writes it back as text. Arrays and objects share _items;
 * an object also has _keys, and entry i of both belongs together, which lookup, writing and
 * conversion rely on. Text output goes through the recursive write(), with compact and indented
 * forms differing only in the indent passed down.
 */
#include "model_Class/JsonNode.h"

#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace {
// Copies stretches of plain characters as UTF-8 in one go and breaks them only where an escape is
// needed. runStart marks the first unit not yet written.
void writeString(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    const QStringView view(text);
    qsizetype runStart = 0;
    auto flush = [&](qsizetype upTo) {
        if (upTo > runStart)
            out += view.mid(runStart, upTo - runStart).toUtf8();
    };
    out += '"';
    const qsizetype size = view.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = view.at(i).unicode();
        const char *escape = nullptr;
        switch (unit) {
        case u'"':
            escape = "\\\"";
            break;
        case u'\\':
            escape = "\\\\";
            break;
        case u'\b':
            escape = "\\b";
            break;
        case u'\f':
            escape = "\\f";
            break;
        case u'\n':
            escape = "\\n";
            break;
        case u'\r':
            escape = "\\r";
            break;
        case u'\t':
            escape = "\\t";
            break;
        default:
            break;
        }
        // Both halves must be encoded together, because half a pair has no UTF-8 form. Skipping
        // the low half here keeps it from being taken for a lone surrogate in the next round.
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(view.at(i + 1).unicode())) {
            ++i; // a valid pair stays in the run
            continue;
        }
        // Control characters, and lone surrogates (which have no UTF-8 form), become \u escapes.
        const bool needsUnicodeEscape = !escape && (unit < 0x20 || QChar::isSurrogate(unit));
        if (!escape && !needsUnicodeEscape)
            continue;
        // The pending run goes out before the escape to keep the order, and the new run starts
        // after the escaped unit.
        flush(i);
        runStart = i + 1;
        if (escape) {
            out += escape;
        } else {
            out += "\\u";
            out += hex[(unit >> 12) & 0xf];
            out += hex[(unit >> 8) & 0xf];
            out += hex[(unit >> 4) & 0xf];
            out += hex[unit & 0xf];
        }
    }
    flush(size);
    out += '"';
}

// Always with a decimal point or exponent, so the number reads back as a decimal one.
void writeDouble(QByteArray &out, double value)
{
    // The shortest form that reads back as the same value. 1.0 comes out as "1" and gets ".0", or
    // it would be parsed as an Integer; 1e+30 already has an exponent and stays.
    QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    out += text;
}

void newline(QByteArray &out, int indent, int depth)
{
    // An indent of 0 means compact output, with no line break at all. With indent 2 and depth 3
    // the line starts with 6 blanks.
    if (indent <= 0)
        return;
    out += '\n';
    out += QByteArray(qsizetype(indent) * depth, ' ');
}
} // namespace

JsonNode JsonNode::fromBool(bool value)
{
    JsonNode node;
    node._kind = Kind::Bool;
    node._bool = value;
    return node;
}

JsonNode JsonNode::fromInteger(qint64 value)
{
    JsonNode node;
    node._kind = Kind::Integer;
    node._integer = value;
    return node;
}

JsonNode JsonNode::fromDouble(double value)
{
    JsonNode node;
    node._kind = Kind::Double;
    node._double = value;
    return node;
}

JsonNode JsonNode::fromString(const QString &value)
{
    JsonNode node;
    node._kind = Kind::String;
    node._string = value;
    return node;
}

JsonNode JsonNode::array()
{
    JsonNode node;
    node._kind = Kind::Array;
    return node;
}

JsonNode JsonNode::object()
{
    JsonNode node;
    node._kind = Kind::Object;
    return node;
}

// None becomes a default node, which is Null, so the key still appears in the written record.
JsonNode JsonNode::fromOptional(const std::optional<QString> &value)
{
    return value ? fromString(*value) : JsonNode();
}

JsonNode JsonNode::fromOptional(const std::optional<qint64> &value)
{
    return value ? fromInteger(*value) : JsonNode();
}

JsonNode JsonNode::fromOptional(const std::optional<bool> &value)
{
    return value ? fromBool(*value) : JsonNode();
}

JsonNode JsonNode::fromStrings(const QList<QString> &values)
{
    JsonNode node = array();
    for (const QString &value : values)
        node.append(fromString(value));
    return node;
}

JsonNode JsonNode::fromIntegers(const QList<qint64> &values)
{
    JsonNode node = array();
    for (qint64 value : values)
        node.append(fromInteger(value));
    return node;
}

// For arrays only: no key is added, so on an object _keys and _items would lose their pairing.
void JsonNode::append(JsonNode value)
{
    _items.push_back(std::move(value));
}

// Linear search. The pointer leads into _items, so adding a member may invalidate it. An array or
// plain value has no keys and gives nullptr.
const JsonNode *JsonNode::member(QAnyStringView key) const
{
    for (size_t i = 0; i < _keys.size(); ++i) {
        if (QAnyStringView::equal(_keys[i], key))
            return &_items[i];
    }
    return nullptr;
}

void JsonNode::insert(const QString &key, JsonNode value)
{
    for (size_t i = 0; i < _keys.size(); ++i) {
        if (_keys[i] == key) {
            // Only the value changes; the key keeps its place in the output.
            _items[i] = std::move(value);
            return;
        }
    }
    appendMember(key, std::move(value));
}

// The caller must know that the key is new, as no search is made and a repeated key would be
// stored twice.
void JsonNode::appendMember(const QString &key, JsonNode value)
{
    _keys.push_back(key);
    _items.push_back(std::move(value));
}

QByteArray JsonNode::toCompactJson() const
{
    QByteArray out;
    write(out, 0, 0);
    return out;
}

QByteArray JsonNode::toIndentedJson() const
{
    QByteArray out;
    write(out, 2, 0);
    return out;
}

void JsonNode::write(QByteArray &out, int indent, int depth) const
{
    switch (_kind) {
    case Kind::Null:
        out += "null";
        return;
    case Kind::Bool:
        out += _bool ? "true" : "false";
        return;
    case Kind::Integer:
        out += QByteArray::number(_integer);
        return;
    case Kind::Double:
        // JSON has no form for infinity or NaN. The parser yields infinity for a number like
        // 1e999, which is therefore written as null.
        if (!std::isfinite(_double))
            out += "null";
        else
            writeDouble(out, _double);
        return;
    case Kind::String:
        writeString(out, _string);
        return;
    case Kind::Array:
    case Kind::Object:
        break;
    }
    const bool isObj = _kind == Kind::Object;
    out += isObj ? '{' : '[';
    // An empty container skips the line breaks and comes out as [] or {} in the indented form too.
    if (!_items.empty()) {
        for (size_t i = 0; i < _items.size(); ++i) {
            if (i > 0)
                out += ',';
            // Entries sit one level deeper than their brackets; the closing bracket returns to the
            // container's own depth.
            newline(out, indent, depth + 1);
            if (isObj) {
                writeString(out, _keys[i]);
                out += indent > 0 ? ": " : ":";
            }
            _items[i].write(out, indent, depth + 1);
        }
        newline(out, indent, depth);
    }
    out += isObj ? '}' : ']';
}

// A string is returned without quotes or escapes, unlike in the JSON text. Null shows as "null",
// and the decimal 1.0 keeps its ".0".
QString JsonNode::displayText() const
{
    switch (_kind) {
    case Kind::String:
        return _string;
    case Kind::Integer:
        return QString::number(_integer);
    default:
        return QString::fromUtf8(toCompactJson());
    }
}

QVariant JsonNode::toVariant() const
{
    switch (_kind) {
    case Kind::Null:
        // A variant holding nullptr, so that JSON null differs from an invalid variant, which QML
        // sees as undefined.
        return QVariant::fromValue(nullptr);
    case Kind::Bool:
        return _bool;
    case Kind::Integer:
        return _integer;
    case Kind::Double:
        return _double;
    case Kind::String:
        return _string;
    case Kind::Array: {
        QVariantList list;
        list.reserve(qsizetype(_items.size()));
        for (const JsonNode &item : _items)
            list.append(item.toVariant());
        return list;
    }
    case Kind::Object: {
        // QVariantMap sorts by key, which is why the member order is lost here.
        QVariantMap map;
        for (size_t i = 0; i < _items.size(); ++i)
            map.insert(_keys[i], _items[i].toVariant());
        return map;
    }
    }
    return {};
}

bool JsonNode::operator==(const JsonNode &other) const
{
    // No conversion between kinds: Integer 1 and Double 1.0 are unequal.
    if (_kind != other._kind)
        return false;
    switch (_kind) {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return _bool == other._bool;
    case Kind::Integer:
        return _integer == other._integer;
    case Kind::Double:
        return _double == other._double;
    case Kind::String:
        return _string == other._string;
    case Kind::Array:
    case Kind::Object:
        // Order counts for objects as well: {"a":1,"b":2} and {"b":2,"a":1} differ because their
        // key lists differ. For arrays both key lists are empty and the items decide.
        return _keys == other._keys && _items == other._items;
    }
    return false;
}
