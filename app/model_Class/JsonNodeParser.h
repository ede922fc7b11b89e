#pragma once

#include "model_Class/JsonNode.h"

#include <QString>
#include <QStringView>

#include <optional>

// A strict JSON reader (RFC 8259) that keeps what QJsonDocument drops: whether a number was
// written as an integer, and the order of object members. Nesting is limited so that hostile
// input cannot exhaust the stack.
// Which reader serves what: this one for network input whose records tell an integer from a
// decimal (the base station's documents and their cached copies); QJsonDocument elsewhere (cloud
// answers, the preferences file, the campus status after its XML conversion).
class JsonNodeParser
{
public:
    static constexpr int maximumDepth = 256;

    // The whole text must be one JSON value, optionally surrounded by whitespace. On failure the
    // error names the problem and its offset.
    static std::optional<JsonNode> parse(QStringView text, QString *error = nullptr);

private:
    explicit JsonNodeParser(QStringView text) : _text(text) { }

    bool parseValue(JsonNode &out, int depth);
    bool parseObject(JsonNode &out, int depth);
    bool parseArray(JsonNode &out, int depth);
    bool parseString(QString &out);
    bool parseNumber(JsonNode &out);
    bool parseLiteral(QStringView literal);
    bool parseHex4(char16_t &out);
    void skipWhitespace();
    bool atEnd() const { return _pos >= _text.size(); }
    char16_t peek() const { return atEnd() ? u'\0' : _text.at(_pos).unicode(); }
    bool fail(const QString &message);

    QStringView _text;
    qsizetype _pos = 0;
    QString _error;
};
