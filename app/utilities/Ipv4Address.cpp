/*
 * Accepts only strictly written IPv4 texts, with or without a port. The digits are checked here
 * first, and Qt parses only what has passed.
 */
#include "utilities/Ipv4Address.h"

namespace {
// A decimal number without sign or leading zeros, at most the given value.
bool isPlainNumber(QStringView part, int maximum)
{
    // Five digits suffice for 65535 and keep the value at 99999 or less, so the int cannot
    // overflow.
    if (part.isEmpty() || part.size() > 5)
        return false;
    if (part.size() > 1 && part.front() == QLatin1Char('0'))
        return false;
    int value = 0;
    for (QChar c : part) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return value <= maximum;
}
} // namespace

bool Ipv4Address::isCanonical(const QString &text)
{
    // Empty parts are kept: "1..2.3" gives four parts and fails on the empty one.
    const QList<QStringView> parts = QStringView(text).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (QStringView part : parts) {
        if (!isPlainNumber(part, 255))
            return false;
    }
    return true;
}

std::optional<QHostAddress> Ipv4Address::parse(const QString &text)
{
    if (!isCanonical(text))
        return std::nullopt;
    return QHostAddress(text);
}

bool Ipv4Address::isCanonicalWithPort(const QString &text)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return isCanonical(text);
    const QStringView port = QStringView(text).mid(colon + 1);
    return isCanonical(text.left(colon)) && isPlainNumber(port, 65535) && port != u"0";
}
