#pragma once

#include <QList>
#include <QString>

// One entry of a help text: an empty heading makes the text a plain passage; a heading that
// holds the link tag makes a link to the address in `text`; any other heading is drawn bold
// in front of its text.
struct HelpEntry
{
    QString heading;
    QString text;

    bool operator==(const HelpEntry &) const = default;
};

// A help text: its entries in the order they are drawn.
using HelpText = QList<HelpEntry>;

inline constexpr QLatin1StringView helpLinkTag("##hyper-link##");
