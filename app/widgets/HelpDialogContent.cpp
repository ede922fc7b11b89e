/*
 * Joins the help table to the rich-text renderer for QML: the key picks an entry in HelpTexts, and
 * HelpTextRenderer turns it into markup at the caller's sizes.
 */
#include "widgets/HelpDialogContent.h"

#include "widgets/HelpTextRenderer.h"
#include "widgets/HelpTexts.h"

HelpDialogContent *HelpDialogContent::instance()
{
    static HelpDialogContent *content = new HelpDialogContent;
    return content;
}

QString HelpDialogContent::helpScreenTitles(const QString &key)
{
    return HelpTexts::helpScreenTitles(key);
}

bool HelpDialogContent::hasHelpScreenData(const QString &key)
{
    // Asks whether the key has a text at all, so a text without entries still counts:
    // ConnectivityErrorScreen gives true here although its rendered text is "".
    return HelpTexts::helpText(key).has_value();
}

QString HelpDialogContent::helpScreenData(const QString &key, qreal size, qreal linkSize)
{
    const std::optional<HelpText> text = HelpTexts::helpText(key);
    // A text without entries is stopped here too, because the renderer would wrap it in an empty
    // paragraph and the result would no longer be "".
    if (!text || text->isEmpty())
        return {};
    return HelpTextRenderer::mainDiscriptionTextWidget(*text, size, linkSize);
}

QString HelpDialogContent::userGuideFooter(qreal size, qreal linkSize)
{
    return HelpTextRenderer::mainDiscriptionTextWidget(HelpTexts::userGuideFooter(), size, linkSize);
}

QString HelpDialogContent::supportFooter(qreal size, qreal linkSize)
{
    return HelpTextRenderer::mainDiscriptionTextWidget(HelpTexts::supportFooter(), size, linkSize);
}

qreal HelpDialogContent::verticalInsetUnits(const QString &key, bool landscape)
{
    return HelpTexts::verticalInsetUnits(key, landscape);
}
