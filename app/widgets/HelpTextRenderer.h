#pragma once

#include "widgets/HelpText.h"

#include <QList>
#include <QString>

// Turns one of the application's own help texts into a single paragraph of rich text: grey
// passages, bold headings and blue underlined links whose href is the address to open. Every
// text is escaped, so nothing in a help text can become markup; texts from devices and the
// cloud never come here and are shown as plain text.
namespace HelpTextRenderer {

struct Piece
{
    enum Kind { Passage, Heading, Link };

    Kind kind = Passage;
    QString text;
    QString address;

    bool operator==(const Piece &) const = default;
};

// The pieces of a help text in drawing order (passages with empty text left out).
QList<Piece> pieces(const HelpText &helpText);
// The link text of a heading holding the link tag: the heading without its tags, or the
// address when that leaves nothing.
QString linkText(const QString &heading, const QString &address);

// Rich text of a whole help text: passages and headings at `size` pixels, links at `linkSize`
// whatever `size` is.
QString mainDiscriptionTextWidget(const HelpText &helpText, qreal size, qreal linkSize);
QString textDescription(const QString &text, qreal size);
QString headingText(const QString &heading, qreal size);
QString linkTextWidget(const QString &linkText, const QString &address, qreal linkSize);

} // namespace HelpTextRenderer
