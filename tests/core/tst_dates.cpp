/*
 * Checks DateUtilities::format and the DateFormatList choices against fixed English texts for 5
 * March 2024. Qt Test calls patterns_data first, then runs patterns once per row, so a new pattern
 * needs only a new row. The other two tests build their own moment and share no state with the
 * table.
 */
#include "utilities/DateFormatList.h"
#include "utilities/DateUtilities.h"

#include <QtTest>

// en_US texts. ICU puts a narrow no-break space (U+202F) before the day period.
class TestDates : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // A skeleton only names the fields: the month is written first here, yet the weekday comes
        // first in the text.
        QTest::newRow("skeleton MMMMEEEEd") << "MMMMEEEEd"
                                            << "Tuesday, March 5";
        QTest::newRow("literal without blank") << "EEEE,d MMMM"
                                               << "Tuesday,5 March";
        QTest::newRow("literal with blank") << "EEEE, d MMMM"
                                            << "Tuesday, 5 March";
        QTest::newRow("skeleton yMMMEd") << "yMMMEd"
                                         << "Tue, Mar 5, 2024";
        QTest::newRow("literal with year") << "EEE, d MMM, yyyy"
                                           << "Tue, 5 Mar, 2024";
        QTest::newRow("month first") << "M/d/yyyy"
                                     << "3/5/2024";
        QTest::newRow("day first") << "d/M/yyyy"
                                   << "5/3/2024";
        QTest::newRow("iso") << "yyyy-MM-dd"
                             << "2024-03-05";
        QTest::newRow("year day month") << "yyyy-dd-MM"
                                        << "2024-05-03";
        QTest::newRow("24-hour") << "Hm"
                                 << "14:07";
    }

    void patterns()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Day and month are both below 13 and differ, so swapping them shows: 3/5 against 5/3. The
        // afternoon hour likewise tells 14 from 2.
        const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7));
        QCOMPARE(DateUtilities::format(moment, pattern), expected);
    }

    void localeHourFormHasItsDayPeriod()
    {
        const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7));
        QString text = DateUtilities::format(moment, QStringLiteral("jm"));
        // After this, the comparison accepts either a narrow no-break space or a plain one before
        // PM.
        text.replace(QChar(0x202F), QLatin1Char(' '));
        QCOMPARE(text, QStringLiteral("2:07 PM"));
    }

    void listHasTheEightChoicesWithTheirPreviews()
    {
        const QList<DateFormatList> list = DateFormatList::getDateFormatList(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        QCOMPARE(list.size(), 8);
        for (int i = 0; i < list.size(); ++i)
            QCOMPARE(list.at(i).id, i);
        QCOMPARE(list.at(0).pattern, QStringLiteral("MMMMEEEEd"));
        QCOMPARE(list.at(1).pattern, QStringLiteral("EEEE,d MMMM"));
        // The preview has a blank after the comma, although formatting this same pattern gives
        // "Tuesday,5 March" in the table above.
        QCOMPARE(list.at(1).preview, QStringLiteral("Tuesday, 5 March"));
        QCOMPARE(list.at(4).preview, QStringLiteral("3/5/2024"));
        QCOMPARE(list.at(7).preview, QStringLiteral("2024-05-03"));
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
