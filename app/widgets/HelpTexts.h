#pragma once

#include "widgets/HelpText.h"

#include <QString>

#include <optional>

// The application's help popups: per screen name (compared exactly) a title, a help text and
// the popup's distance from the window's top and bottom edges.
namespace HelpTexts {

// "" for a key without a title.
QString helpScreenTitles(const QString &key);
// None for a key without a help text; an empty text for a key whose popup shows only the footers.
std::optional<HelpText> helpText(const QString &key);
// The popup's vertical inset in heightUnit for the orientation.
qreal verticalInsetUnits(const QString &key, bool landscape);

// The two footers under every help text.
HelpText userGuideFooter();
HelpText supportFooter();

} // namespace HelpTexts
