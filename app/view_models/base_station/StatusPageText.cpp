/*
 * Finds script variables in the text of the status pages by their exact spelling, spaces included,
 * without parsing the page. A value that cannot be read gives false or -1, so callers cannot tell
 * it from a missing one.
 */
#include "view_models/base_station/StatusPageText.h"

#include <QRegularExpression>

bool StatusPageText::getBaseStationStatusCode(const QString &text)
{
    static const QString key = QStringLiteral("var sablethMode =");
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return false;
    const qsizetype from = at + key.size();
    const qsizetype end = text.indexOf(u';', from);
    if (end < 0)
        return false;
    // A single sign is dropped because it does not affect whether the number is zero; a second one
    // fails the digit test below.
    QStringView number = QStringView(text).mid(from, end - from).trimmed();
    if (number.startsWith(u'+') || number.startsWith(u'-'))
        number = number.mid(1);
    if (number.isEmpty())
        return false;
    // Read digit by digit: any length is an integer, and it is non-zero when a digit is.
    bool nonZero = false;
    for (QChar c : number) {
        if (c < u'0' || c > u'9')
            return false;
        // "-10" gives true and "00" false. The loop goes on after a non-zero digit so that "1x" is
        // still rejected.
        nonZero = nonZero || c != u'0';
    }
    return nonZero;
}

int StatusPageText::extractFacePlateID(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("var FaceplateID = ([0-9]+);"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int id = match.capturedView(1).toInt(&ok);
    // The pattern admits any number of digits, so 99999999999 matches but overflows toInt and
    // gives -1.
    return ok ? id : -1;
}
