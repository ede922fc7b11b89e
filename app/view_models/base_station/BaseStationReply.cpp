/*
 * Turns UDP datagrams into trimmed text and picks single values out of their blank-separated
 * fields. A caller decodes first, can drop unusable replies with isNoAnswer or isMasterAnswer, and
 * then hands the text to the parser for the query it sent. Both level parsers end in
 * stepsFromPercent, so they share one rounding rule. A missing number gives no value rather than a
 * zero, which would look like a real level or state.
 */
#include "view_models/base_station/BaseStationReply.h"

#include "utilities/AppLog.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The double nearest to 10/3, the size of one slider step in per cent.
constexpr double percentPerStep = 3.3333333333333335;

// Narrower than QChar::isDigit, which also accepts the digits of other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// "-?\d+(\.\d+)?"
bool isPlainDecimal(QStringView text)
{
    qsizetype at = 0;
    if (at < text.size() && text[at] == QLatin1Char('-'))
        ++at;
    const qsizetype integerStart = at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    // A digit must come before the point, so "-" and ".5" fail here.
    if (at == integerStart)
        return false;
    if (at == text.size())
        return true;
    if (text[at] != QLatin1Char('.'))
        return false;
    const qsizetype fractionStart = ++at;
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    // Rejects "5." for want of a digit after the point, and "1.2.3" for the text left over.
    return at > fractionStart && at == text.size();
}

// A real number as the option and line-out parsers read it; none unless finite.
std::optional<double> readNumber(QStringView field)
{
    bool ok = false;
    const double value = field.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> lastFieldNumber(const QString &reply)
{
    // Without a blank the index is -1, so mid(0) takes the whole reply as the field.
    const qsizetype blank = reply.lastIndexOf(QLatin1Char(' '));
    return readNumber(QStringView(reply).mid(blank + 1));
}

// Rounds a finite value half away from zero, as a whole number that fits an int.
qint64 roundedWhole(double value)
{
    // Clamping comes before the conversion, because converting a double outside the integer's
    // range is undefined; 1e300 becomes 2147483647.
    constexpr double limit = double(std::numeric_limits<int>::max());
    return qint64(std::round(std::clamp(value, -limit, limit)));
}
} // namespace

QString BaseStationReply::decode(const QByteArray &datagram)
{
    return QString::fromLatin1(datagram).trimmed();
}

QString BaseStationReply::decodeUtf8(const QByteArray &datagram)
{
    return QString::fromUtf8(datagram).trimmed();
}

bool BaseStationReply::isNoAnswer(const QString &reply)
{
    return reply.isEmpty() || reply == QLatin1String(failedReply);
}

bool BaseStationReply::isMasterAnswer(const QString &reply)
{
    // The opening part of failedReply is enough, wherever it stands, so a cut-off error reply is
    // filtered out too.
    return !reply.isEmpty() && !reply.contains(QLatin1String("<Comman"));
}

std::optional<int> BaseStationReply::stepsFromPercent(double percent)
{
    // std::clamp lets NaN through, and NaN has no defined conversion to int.
    if (std::isnan(percent))
        return std::nullopt;
    // 50 per cent gives 15, 5 per cent gives 1.5 and so step 2; anything below zero, minus
    // infinity included, gives 0.
    return int(std::round(std::clamp(percent / percentPerStep, 0.0, 30.0)));
}

std::optional<int> BaseStationReply::getVolumeData(const QString &reply)
{
    const QList<QStringView> fields = QStringView(reply).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.isEmpty()) {
        AppLog::print(QStringLiteral("Error: Message is empty or not properly formatted."));
        return std::nullopt;
    }
    QString number;
    // Drops whatever is not part of a number, such as a unit: "75%" becomes "75". What remains can
    // still be malformed, like "1-2", hence the check that follows.
    for (QChar c : fields.last()) {
        if (isAsciiDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-'))
            number.append(c);
    }
    if (!isPlainDecimal(number)) {
        AppLog::print(QStringLiteral("Error: Invalid volume data format - ") + number);
        return std::nullopt;
    }
    bool ok = false;
    double value = number.toDouble(&ok);
    if (!ok) // more digits than a double holds
        value = number.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::infinity()
                                                    : std::numeric_limits<double>::infinity();
    // A level above 100 is refused, while a negative one passes and becomes step 0. An overflowing
    // number was made infinite above, so it follows the same two paths.
    if (value > 100)
        return std::nullopt;
    return stepsFromPercent(value);
}

bool BaseStationReply::isDeviceMuted(const QString &reply)
{
    // Empty fields are kept here, unlike in the level parsers, so two blanks in a row put an empty
    // field between their neighbours. "A 1 75" is muted, "A 0 75" is not.
    const QList<QStringView> fields = QStringView(reply).split(QLatin1Char(' '));
    return fields.size() >= 2 && fields[fields.size() - 2] == u"1";
}

std::optional<bool> BaseStationReply::getPriorityStatus(const QString &reply)
{
    const std::optional<double> value = lastFieldNumber(reply);
    if (!value)
        return std::nullopt;
    // The rounding makes 0.5 and 1.4 count as 1, but 1.5 becomes 2 and reads as off.
    return roundedWhole(*value) == 1;
}

std::optional<bool> BaseStationReply::getClarune(const QString &reply)
{
    const std::optional<double> value = lastFieldNumber(reply);
    if (!value)
        return std::nullopt;
    const qint64 state = roundedWhole(*value);
    return state >= 1 && state <= 3;
}

std::optional<int> BaseStationReply::getVolumeCorvelData(const QString &reply)
{
    const QList<QStringView> fields = QStringView(reply).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2)
        return std::nullopt;
    // The field must be a number as it stands: "50" gives step 15, "50%" gives none. Unlike in
    // getVolumeData, a value above 100 is held at step 30.
    const std::optional<double> percent = readNumber(fields[1]);
    if (!percent)
        return std::nullopt;
    return stepsFromPercent(*percent);
}
