/*
 * Asks fontconfig once per process for its best match to the generic emoji family and gives that
 * font's family name if the face is in colour, else an empty string.
 */
#include "widgets/EmojiFamily.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
} // namespace

QString EmojiFamily::name()
{
    // A static local is initialised under a lock, so a worker and the main thread may both call
    // this and the lookup still runs once.
    static const QString family = lookUp();
    return family;
}

QString EmojiFamily::lookUp()
{
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8 *>("emoji")), &FcPatternDestroy);
    if (!wanted)
        return {};
    FcPatternAddBool(wanted.get(), FC_COLOR, FcTrue);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result), &FcPatternDestroy);
    FcBool colour = FcFalse;
    FcChar8 *family = nullptr;
    // FcFontMatch gives the nearest font even when no emoji face exists, hence the colour check.
    // The family string belongs to the match, so it is copied before that is freed.
    if (!match || FcPatternGetBool(match.get(), FC_COLOR, 0, &colour) != FcResultMatch || !colour
        || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(family));
}
