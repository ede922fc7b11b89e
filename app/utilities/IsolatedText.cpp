/*
 * Removes explicit directional controls from a text and wraps the rest in an isolate if it holds
 * right-to-left characters. One pass over the code points does both the filtering and the
 * detection, so the wrapping is decided once the whole text has been seen.
 */
#include "utilities/IsolatedText.h"

namespace {
constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;
} // namespace

IsolatedText *IsolatedText::instance()
{
    static IsolatedText *const text = new IsolatedText;
    return text;
}

bool IsolatedText::isDirectionalFormatting(char32_t character)
{
    // LRE, RLE, PDF, LRO, RLO; LRI, RLI, FSI, PDI. The marks (LRM, RLM, ALM) act only within the
    // text and stay.
    return (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

bool IsolatedText::isRightToLeft(char32_t character)
{
    const QChar::Direction direction = QChar::direction(character);
    // Arabic numbers count too, so a text of Arabic-Indic digits alone is wrapped.
    return direction == QChar::DirR || direction == QChar::DirAL || direction == QChar::DirAN;
}

QString IsolatedText::of(const QString &text)
{
    QString kept;
    kept.reserve(text.size() + 2);
    bool rightToLeft = false;
    for (qsizetype at = 0; at < text.size();) {
        const QChar unit = text.at(at);
        // A surrogate pair is judged and copied as one character, since right-to-left letters also
        // exist above U+FFFF; a lone surrogate is handled as a single unit.
        const bool pair = unit.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(unit, text.at(at + 1)) : unit.unicode();
        if (!isDirectionalFormatting(character)) {
            rightToLeft = rightToLeft || isRightToLeft(character);
            kept += text.mid(at, pair ? 2 : 1);
        }
        at += pair ? 2 : 1;
    }
    // "A", U+202E, "B" comes back as plain "AB"; four Hebrew letters come back as six units.
    if (!rightToLeft)
        return kept;
    return QChar(firstStrongIsolate) + kept + QChar(popDirectionalIsolate);
}
