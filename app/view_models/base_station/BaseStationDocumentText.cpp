/*
 * Turns the raw bytes of an HTTP answer into text and reads the pairing state out of such text.
 * Decoding first picks a charset from the Content-Type and then rejects bytes that do not fit it,
 * except that Latin-1 accepts every byte. The repair, completeness and pairing functions take text
 * that is already decoded and share no state.
 */
#include "view_models/base_station/BaseStationDocumentText.h"

#include "model_Class/JsonNodeParser.h"

#include <QList>
#include <QStringDecoder>

namespace {
enum class Charset { Utf8, Latin1, Ascii };

Charset charsetNamed(QByteArray name)
{
    name = name.trimmed().toLower();
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // one.
    if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
        name = name.mid(1, name.size() - 2).trimmed();
    if (name == "utf-8" || name == "utf8")
        return Charset::Utf8;
    if (name == "us-ascii" || name == "ascii" || name == "us" || name == "iso646-us" || name == "ansi_x3.4-1968")
        return Charset::Ascii;
    return Charset::Latin1;
}

Charset charsetFor(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type, so parameters start at 1. The first charset parameter decides, and
    // a part without "=" or without a name before it is passed over.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals > 0 && parameter.left(equals).trimmed().toLower() == "charset")
            return charsetNamed(parameter.mid(equals + 1));
    }
    const QByteArray mediaType = parts.value(0).trimmed().toLower();
    return mediaType == "application/json" ? Charset::Utf8 : Charset::Latin1;
}
} // namespace

QString BaseStationDocumentText::fixJson(const QString &text)
{
    QString fixed = text;
    // Matches only when bracket and key touch, so text that already has the comma stays as it is
    // and a second run changes nothing.
    fixed.replace(QStringLiteral("]\"subPaths\""), QStringLiteral("], \"subPaths\""));
    return fixed;
}

std::optional<QString> BaseStationDocumentText::decodeUtf8(const QByteArray &body)
{
    // Stateless: a sequence cut off at the end counts as invalid too.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The QString type matters: decode() returns a lazy object, and the conversion to QString does
    // the decoding that hasError() then reports on.
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> BaseStationDocumentText::decodeBody(const QByteArray &contentType, const QByteArray &body)
{
    switch (charsetFor(contentType)) {
    case Charset::Utf8:
        return decodeUtf8(body);
    case Charset::Ascii:
        for (char byte : body) {
            // Where char is signed, bytes from 0x80 up are negative and would pass this comparison
            // without the cast.
            if (static_cast<unsigned char>(byte) > 0x7f)
                return std::nullopt;
        }
        return QString::fromLatin1(body);
    case Charset::Latin1:
        return QString::fromLatin1(body);
    }
    return std::nullopt;
}

bool BaseStationDocumentText::looksComplete(const QString &trimmedText)
{
    return trimmedText.endsWith(u'}') || trimmedText.endsWith(u']');
}

std::optional<QString> BaseStationDocumentText::pairState(const QString &text, QString *error)
{
    QString parseError;
    const std::optional<JsonNode> document = JsonNodeParser::parse(text, &parseError);
    if (!document || !document->isObject()) {
        if (error)
            *error = document ? QStringLiteral("the document is not a JSON object") : parseError;
        return std::nullopt;
    }
    const JsonNode *state = document->member(u"pairstate");
    if (!state || state->isNull())
        return QStringLiteral("notpaired");
    return state->displayText().trimmed().toLower();
}
