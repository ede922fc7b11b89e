/*
 * Checks a typed address part by part and rebuilds it from the parsed numbers, so validity and
 * canonical form follow one rule.
 */
#include "views/welcome/TypedIpv4Address.h"

#include <QStringList>

std::optional<QString> TypedIpv4Address::canonical(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    QStringList numbers;
    for (const QString &part : parts) {
        // split() keeps empty parts, so "1..2.3" has four parts and fails here; the length limit
        // also keeps toInt() from overflowing.
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        }
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        numbers.append(QString::number(value));
    }
    return numbers.join(QLatin1Char('.'));
}

bool TypedIpv4Address::isValid(const QString &text)
{
    return canonical(text).has_value();
}
