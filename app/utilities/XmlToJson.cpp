/*
 * Turns an XML text into JSON in one pass, with a stack of open elements instead of recursion. A
 * start tag pushes an element, text goes to the top one, and an end tag pops it and files its
 * value under its name in the parent. Closing the root, which has no parent, makes the result.
 */
#include "utilities/XmlToJson.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QXmlStreamReader>

#include <map>
#include <vector>

namespace {
// One open element while the document is read.
struct OpenElement
{
    QString name;
    // Child values by name, in document order; sorted names keep the object build linear.
    std::map<QString, QJsonArray> children;
    bool hasChild = false;
    // Decides the kind of the value: the first child settles it, and later elements cannot undo
    // it.
    bool firstChildIsText = false;
    // Still inside the text run that opened the element.
    bool inLeadingText = false;
    QString text;

    void noteElementChild()
    {
        hasChild = true;
        // Text after a child element is dropped: the text x, an element b and then the text y give
        // just x.
        inLeadingText = false;
    }

    void addText(QStringView piece, bool whitespaceOnly)
    {
        if (!hasChild) {
            if (whitespaceOnly)
                return;
            hasChild = true;
            firstChildIsText = true;
            inLeadingText = true;
        }
        // One run may arrive in several pieces, such as plain text followed by a CDATA section, so
        // they are joined.
        if (inLeadingText)
            text += piece;
    }

    QJsonValue value() const
    {
        if (firstChildIsText)
            return text;
        if (children.empty())
            return QJsonValue::Null;
        QJsonObject object;
        // Two b children with the texts 1 and 2 give a list of both under b; a single one gives
        // the bare text 1.
        for (const auto &[childName, values] : children)
            object.insert(childName, values.size() == 1 ? values.first() : QJsonValue(values));
        return object;
    }
};
} // namespace

std::optional<QJsonObject> XmlToJson::convert(const QString &xml)
{
    QXmlStreamReader reader(xml);
    std::vector<OpenElement> open;
    std::optional<QJsonObject> result;

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The root opens at size 0, so the 128th level still passes at size 127 and the 129th
            // is refused.
            if (open.size() >= size_t(maximumDepth))
                return std::nullopt;
            if (!open.empty())
                open.back().noteElementChild();
            open.push_back({});
            open.back().name = reader.name().toString();
            break;
        case QXmlStreamReader::Characters:
            if (!open.empty())
                open.back().addText(reader.text(), reader.isWhitespace());
            break;
        case QXmlStreamReader::EndElement: {
            // Value and name are taken before the pop, which destroys the element.
            const QJsonValue value = open.back().value();
            const QString name = std::move(open.back().name);
            open.pop_back();
            if (open.empty())
                result = QJsonObject{{name, value}};
            else
                open.back().children[name].append(value);
            break;
        }
        default:
            break;
        }
    }
    // An error after the root has closed, such as a second root, also voids a result already
    // built.
    if (reader.hasError() || !result)
        return std::nullopt;
    return result;
}
