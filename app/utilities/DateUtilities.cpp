/*
 * Turns moments into text through ICU. Every public text goes through format, which takes its
 * formatter from a cache keyed by the caller's pattern or skeleton; a missing one is made on
 * demand, with skeletons first expanded to a pattern. Before each lookup the system's time zone is
 * checked, and a change empties the cache.
 */
#include "utilities/DateUtilities.h"

#include "utilities/HostTimeZone.h"

#include <QHash>
#include <QSet>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace {
const icu::Locale &appLocale()
{
    static const icu::Locale locale("en_US");
    return locale;
}

icu::UnicodeString toIcu(const QString &text)
{
    // This constructor copies the characters, so the result does not depend on the QString's
    // lifetime.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Formatters are kept per pattern: the clock asks for the same two texts every second. Each
// takes the default zone when it is made, so a change of the system's zone makes them anew.
icu::SimpleDateFormat *formatterFor(const QString &patternOrSkeleton)
{
    static QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> cache;
    // Must come before the lookup, or a cached formatter would show the old zone. follow() answers
    // true once per change, so a second caller elsewhere could use up the answer this cache needs.
    if (HostTimeZone::follow())
        cache.clear();
    if (auto found = cache.value(patternOrSkeleton))
        return found.get();

    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString pattern = toIcu(patternOrSkeleton);
    if (DateUtilities::isSkeleton(patternOrSkeleton)) {
        // Made once, for the first skeleton. Later calls leave status untouched, so the null check
        // is what catches an earlier failure.
        static std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(appLocale(), status));
        if (U_FAILURE(status) || !generator)
            return nullptr;
        // For en_US, "yMMMEd" becomes "EEE, MMM d, y".
        pattern = generator->getBestPattern(pattern, status);
        if (U_FAILURE(status))
            return nullptr;
    }
    auto formatter = std::make_shared<icu::SimpleDateFormat>(pattern, appLocale(), status);
    if (U_FAILURE(status))
        return nullptr;
    cache.insert(patternOrSkeleton, formatter);
    return formatter.get();
}
} // namespace

bool DateUtilities::isSkeleton(const QString &pattern)
{
    // The named date and time skeletons of the common formatting convention.
    static const QSet<QString> skeletons
        = {"d", "E", "EEEE", "LLL", "LLLL", "M", "Md", "MEd", "MMM", "MMMd", "MMMEd", "MMMM", "MMMMd", "MMMMEEEEd",
            "QQQ", "QQQQ", "y", "yM", "yMd", "yMEd", "yMMM", "yMMMd", "yMMMEd", "yMMMM", "yMMMMd", "yMMMMEEEEd", "yQQQ",
            "yQQQQ", "H", "Hm", "Hms", "j", "jm", "jms", "jmv", "jmz", "jz", "m", "ms", "s"};
    // The match is exact: "yMd" is expanded, while "yyyy-MM-dd" is used literally.
    return skeletons.contains(pattern);
}

QString DateUtilities::format(const QDateTime &moment, const QString &patternOrSkeleton)
{
    icu::SimpleDateFormat *formatter = formatterFor(patternOrSkeleton);
    if (!formatter)
        return {};
    icu::UnicodeString text;
    // Only the instant is passed on; a zone carried by the QDateTime has no effect on the text.
    formatter->format(UDate(moment.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

QString DateUtilities::getTime(bool twentyFourHour)
{
    return format(QDateTime::currentDateTime(), twentyFourHour ? QStringLiteral("Hm") : QStringLiteral("jm"));
}

QString DateUtilities::getDate(const QString &pattern)
{
    return format(QDateTime::currentDateTime(), pattern);
}
