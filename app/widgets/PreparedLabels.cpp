/*
 * Finds the prepared picture for a label box by going through the generated list until an entry
 * agrees in text, pixel size and every part of the look.
 */
#include "widgets/PreparedLabels.h"

#include "widgets/PreparedLabelList.h"

QString PreparedLabels::resourceFor(const LabelBoxLook &look, const QSize &pixels)
{
    for (const PreparedLabelEntry &entry : preparedLabelList) {
        if (look.text == QLatin1String(entry.text) && pixels == QSize(entry.width, entry.height)
            && look.textColor.rgba() == entry.textColor && look.boxColor.rgba() == entry.boxColor
            && look.borderColor.rgba() == entry.borderColor && look.borderWidth == entry.borderWidth
            && look.radius == entry.radius && look.padding == entry.padding && look.pixelSize == entry.pixelSize
            && look.minimumPixelSize == entry.minimumPixelSize)
            return QString::fromLatin1(entry.resource);
    }
    return {};
}
