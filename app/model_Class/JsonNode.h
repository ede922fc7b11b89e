#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// A JSON value as the base station wrote it: integers stay apart from decimal numbers ("1" and
// "1.0" differ, and only the first reads as an integer member), and object members keep their
// order, so a record written back lists its keys in field order.
class JsonNode
{
public:
    enum class Kind { Null, Bool, Integer, Double, String, Array, Object };

    JsonNode() = default;
    static JsonNode fromBool(bool value);
    static JsonNode fromInteger(qint64 value);
    static JsonNode fromDouble(double value);
    static JsonNode fromString(const QString &value);
    static JsonNode array();
    static JsonNode object();

    // For record writers: none becomes null; lists become arrays in order.
    static JsonNode fromOptional(const std::optional<QString> &value);
    static JsonNode fromOptional(const std::optional<qint64> &value);
    static JsonNode fromOptional(const std::optional<bool> &value);
    static JsonNode fromStrings(const QList<QString> &values);
    static JsonNode fromIntegers(const QList<qint64> &values);
    template <typename Record> static JsonNode fromRecords(const QList<Record> &records)
    {
        JsonNode node = array();
        for (const Record &record : records)
            node.append(record.toJson());
        return node;
    }

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }
    bool isObject() const { return _kind == Kind::Object; }
    bool isArray() const { return _kind == Kind::Array; }

    bool toBool() const { return _bool; }
    qint64 toInteger() const { return _integer; }
    double toDouble() const { return _double; }
    const QString &toString() const { return _string; }

    // Array elements.
    const std::vector<JsonNode> &items() const { return _items; }
    void append(JsonNode value);

    // Object members, in the order they were first inserted; inserting a key again replaces its
    // value in place.
    const std::vector<QString> &keys() const { return _keys; }
    const std::vector<JsonNode> &values() const { return _items; }
    const JsonNode *member(QAnyStringView key) const;
    void insert(const QString &key, JsonNode value);
    // For readers that track the keys themselves: add a new member, or replace the value at a
    // position, without the search insert() makes.
    void appendMember(const QString &key, JsonNode value);
    void replaceValue(size_t index, JsonNode value) { _items[index] = std::move(value); }

    // An array or object without entries.
    bool isEmpty() const { return _items.empty(); }

    // UTF-8 JSON text: compact, or indented with two blanks per level.
    QByteArray toCompactJson() const;
    QByteArray toIndentedJson() const;

    // The value as a line of text: a string as itself, a number in decimal, anything else as
    // compact JSON.
    QString displayText() const;

    // For QML: maps, lists and plain values (member order is not kept).
    QVariant toVariant() const;

    bool operator==(const JsonNode &other) const;

private:
    void write(QByteArray &out, int indent, int depth) const;

    Kind _kind = Kind::Null;
    bool _bool = false;
    qint64 _integer = 0;
    double _double = 0;
    QString _string;
    std::vector<QString> _keys; // objects only, parallel to _items
    std::vector<JsonNode> _items; // array elements or object values
};
