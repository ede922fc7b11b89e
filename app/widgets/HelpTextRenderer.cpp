/*
 * Builds rich text in two steps: the entries are first sorted into passage, heading and link
 * pieces, then each piece becomes one inline element and all are joined inside one paragraph.
 * Nothing is put between the elements, so spaces and line breaks must come from the help text
 * itself.
 */
#include "widgets/HelpTextRenderer.h"

#include <QtMath>

namespace {
const QLatin1StringView textColour("#616161");
const QLatin1StringView linkColour("#2196f3");

QString pixels(qreal size)
{
    // Rounds to whole pixels and never goes below 1: 14.4 gives "14px" and 0.2 gives "1px".
    return QString::number(qMax(1, qRound(size))) + QLatin1String("px");
}

// Tabs stand as white space; line breaks become breaks of the one paragraph.
QString escaped(const QString &text)
{
    QString plain = text;
    plain.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Line breaks are replaced after the escaping; the other way round, the br tags would be
    // escaped and shown as text.
    return plain.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

QString styledSpan(const QString &text, qreal size, bool bold)
{
    if (text.isEmpty())
        return {};
    // One arg call with all four values fills the markers in a single pass, so a "%1" inside the
    // help text stays as it is.
    return QStringLiteral("<span style=\"color:%1; font-size:%2; font-weight:%3\">%4</span>")
        .arg(textColour, pixels(size), bold ? QLatin1String("700") : QLatin1String("400"), escaped(text));
}
} // namespace

namespace HelpTextRenderer {

QString linkText(const QString &heading, const QString &address)
{
    QString text = heading;
    text.remove(helpLinkTag);
    return text.isEmpty() ? address : text;
}

QList<Piece> pieces(const HelpText &helpText)
{
    QList<Piece> result;
    for (const HelpEntry &entry : helpText) {
        if (entry.heading.isEmpty()) {
            if (!entry.text.isEmpty())
                result.append({Piece::Passage, entry.text, {}});
        } else if (entry.heading.contains(helpLinkTag)) {
            result.append({Piece::Link, linkText(entry.heading, entry.text), entry.text});
        } else {
            // A heading without text, such as "Battery Status:\n", gives this one piece; with text
            // it gives two, bold then plain.
            result.append({Piece::Heading, entry.heading, {}});
            if (!entry.text.isEmpty())
                result.append({Piece::Passage, entry.text, {}});
        }
    }
    return result;
}

QString textDescription(const QString &text, qreal size)
{
    return styledSpan(text, size, false);
}

QString linkTextWidget(const QString &linkText, const QString &address, qreal linkSize)
{
    return QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline; font-size:%3; "
                          "font-weight:400\">%4</a>")
        .arg(address.toHtmlEscaped(), linkColour, pixels(linkSize), escaped(linkText));
}

QString headingText(const QString &heading, qreal size)
{
    return styledSpan(heading, size, true);
}

QString mainDiscriptionTextWidget(const HelpText &helpText, qreal size, qreal linkSize)
{
    QString body;
    // Starts false for an empty text, which therefore gets the line height 150. The user guide
    // footer is a lone link and gets 120; the support footer also has a passage and gets 150.
    bool onlyLinks = !helpText.isEmpty();
    for (const Piece &piece : pieces(helpText)) {
        switch (piece.kind) {
        case Piece::Passage:
            body += textDescription(piece.text, size);
            onlyLinks = false;
            break;
        case Piece::Heading:
            body += headingText(piece.text, size);
            onlyLinks = false;
            break;
        case Piece::Link:
            body += linkTextWidget(piece.text, piece.address, linkSize);
            break;
        }
    }
    // A paragraph of links alone takes the links' tighter line height.
    return QStringLiteral("<p style=\"white-space:pre-wrap; line-height:%1%\">%2</p>")
        .arg(onlyLinks ? 120 : 150)
        .arg(body);
}

} // namespace HelpTextRenderer
