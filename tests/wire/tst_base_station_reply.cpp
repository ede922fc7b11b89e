/*
 * Checks how replies from the base station are turned into values: the master level and mute flag,
 * the option states and the line-out level. Percent levels come back as slider steps from 0 to 30,
 * and a reply that cannot be read gives no value. Messages that the parsers print go through the
 * AppLog sink into a list, which the master table compares with the expected text. The reply
 * formats are read with different strictness, so a case that holds in one table need not hold in
 * another.
 */
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationReply.h"

#include <QTest>

// A parser's result or none, written so a table can hold both.
static constexpr int none = -1;

class TestBaseStationReply : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void decoding();
    void filters_data();
    void filters();
    void masterReply_data();
    void masterReply();
    void optionReplies_data();
    void optionReplies();
    void lineOutReply_data();
    void lineOutReply();

private:
    QStringList _printed;
};

// Qt Test calls this before each table row, not just once per slot, so the printed lines of one
// row cannot show up in the next.
void TestBaseStationReply::init()
{
    _printed.clear();
    AppLog::setPrintSink([this](const QString &line) { _printed.append(line); });
}

void TestBaseStationReply::cleanup()
{
    // The sink captures this object, so it is taken out again when the row ends.
    AppLog::setPrintSink(nullptr);
}

void TestBaseStationReply::decoding()
{
    QCOMPARE(BaseStationReply::decode(" \t AUD1 0 57\r\n"), QStringLiteral("AUD1 0 57"));
    // One character per byte: a stray high byte stays one character, nothing is lost.
    QCOMPARE(BaseStationReply::decode("AUD1 \xFF 5"), QString::fromLatin1("AUD1 \xFF 5"));
    QCOMPARE(BaseStationReply::decodeUtf8("AUD1 \xFF 5"), QStringLiteral("AUD1 \uFFFD 5"));
    QCOMPARE(BaseStationReply::decode(QByteArray()), QString());
}

void TestBaseStationReply::filters_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("noAnswer");
    QTest::addColumn<bool>("masterAnswer");
    QTest::newRow("level") << "AUD1 0 57" << false << true;
    QTest::newRow("failed") << "<Command FAILED>" << true << false;
    // The failure text has to match as a whole. With more text after it the reply is neither "no
    // answer" nor a master answer, so the two filters are not opposites.
    QTest::newRow("failed with more") << "<Command FAILED> 3" << false << false;
    QTest::newRow("empty") << "" << true << false;
}

void TestBaseStationReply::filters()
{
    QFETCH(QString, reply);
    QFETCH(bool, noAnswer);
    QFETCH(bool, masterAnswer);
    QCOMPARE(BaseStationReply::isNoAnswer(reply), noAnswer);
    QCOMPARE(BaseStationReply::isMasterAnswer(reply), masterAnswer);
}

// The level is the last field times 30 / 100, rounded and limited at 0: 57 gives 17.1 and so 17,
// 25 gives 7.5 and so 8. A percentage above 100 gives none instead of being lowered. The mute flag
// is the field before the level.
void TestBaseStationReply::masterReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("muted");
    QTest::addColumn<QString>("printed");
    QTest::newRow("muted at 57") << "AUD1 1 57" << 17 << true << "";
    QTest::newRow("three fields, zero") << "AUD1 0 0" << 0 << false << "";
    QTest::newRow("one field") << "57" << 17 << false << "";
    QTest::newRow("bracket after the number") << "AUD1 0 57]" << 17 << false << "";
    // Characters other than digits, points and minus signs are dropped before the number is read.
    // The error rows print what is left: nothing for letters, the whole text for 1.5.2.
    QTest::newRow("letters round the number") << "AUD1 0 V57];" << 17 << false << "";
    QTest::newRow("100") << "AUD1 0 100" << 30 << false << "";
    QTest::newRow("50 is 15") << "AUD1 0 50" << 15 << false << "";
    QTest::newRow("25 rounds up to 8") << "AUD1 0 25" << 8 << false << "";
    QTest::newRow("95") << "AUD1 0 95" << 29 << false << "";
    QTest::newRow("3") << "AUD1 0 3" << 1 << false << "";
    QTest::newRow("decimal") << "AUD1 0 56.9" << 17 << false << "";
    QTest::newRow("negative") << "AUD1 0 -5" << 0 << false << "";
    QTest::newRow("101 gives none silently") << "AUD1 0 101" << none << false << "";
    // Four hundred digits exceed the range of a double. Upwards that counts as above 100 and gives
    // none, downwards it is limited to 0, both without a message.
    QTest::newRow("huge number") << "AUD1 0 " + QString(400, QLatin1Char('9')) << none << false << "";
    QTest::newRow("huge negative") << "AUD1 0 -" + QString(400, QLatin1Char('9')) << 0 << false << "";
    QTest::newRow("two points") << "AUD1 0 1.5.2" << none << false << "Error: Invalid volume data format - 1.5.2";
    QTest::newRow("letters only") << "AUD1 0 abc" << none << false << "Error: Invalid volume data format - ";
    QTest::newRow("minus inside") << "AUD1 0 5-7" << none << false << "Error: Invalid volume data format - 5-7";
    QTest::newRow("point at the end") << "AUD1 0 5." << none << false << "Error: Invalid volume data format - 5.";
    // Digits of other scripts are not the base station's digits.
    QTest::newRow("arabic digits") << QStringLiteral("AUD1 0 \u0665\u0667") << none << false
                                   << "Error: Invalid volume data format - ";
    QTest::newRow("empty") << "" << none << false << "Error: Message is empty or not properly formatted.";
    // Two blanks in a row: the mute flag is read from the empty piece, the level is still found.
    QTest::newRow("double blank") << "AUD1 1  57" << 17 << false << "";
    // Fields are split at blanks, not at tabs, so the tab stays in the last field and is dropped
    // there, which leaves 57.
    QTest::newRow("tab inside the last field") << "AUD1 1 5\t7" << 17 << true << "";
}

void TestBaseStationReply::masterReply()
{
    QFETCH(QString, reply);
    QFETCH(int, level);
    QFETCH(bool, muted);
    QFETCH(QString, printed);
    QCOMPARE(BaseStationReply::getVolumeData(reply), level == none ? std::nullopt : std::optional<int>(level));
    QCOMPARE(BaseStationReply::isDeviceMuted(reply), muted);
    // Both parsers have run by now, so this also shows that reading the mute flag prints nothing
    // of its own.
    QCOMPARE(_printed, printed.isEmpty() ? QStringList() : QStringList{printed});
}

// Both parsers round the last field, halves away from zero, and then compare it: the priority is
// on for 1, clarune for 1, 2 and 3. Other numbers mean off, while text that is not a finite number
// gives none.
void TestBaseStationReply::optionReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("priority"); // 1 true, 0 false, none
    QTest::addColumn<int>("clarune");
    QTest::newRow("0") << "OPT1 P1 0" << 0 << 0;
    QTest::newRow("1") << "OPT1 P1 1" << 1 << 1;
    QTest::newRow("2") << "OPT1 P1 2" << 0 << 1;
    QTest::newRow("3") << "OPT1 P1 3" << 0 << 1;
    QTest::newRow("3.5 rounds to 4") << "OPT1 P1 3.5" << 0 << 0;
    QTest::newRow("0.5 rounds to 1") << "OPT1 P1 0.5" << 1 << 1;
    QTest::newRow("1.5 rounds to 2") << "OPT1 P1 1.5" << 0 << 1;
    QTest::newRow("-0.5 rounds to -1") << "OPT1 P1 -0.5" << 0 << 0;
    QTest::newRow("one field") << "1" << 1 << 1;
    QTest::newRow("exponent") << "OPT1 1e0" << 1 << 1;
    QTest::newRow("huge") << "OPT1 1e300" << 0 << 0;
    QTest::newRow("not a number") << "OPT1 P1 on" << none << none;
    QTest::newRow("nan") << "OPT1 nan" << none << none;
    QTest::newRow("infinity") << "OPT1 inf" << none << none;
    QTest::newRow("trailing blank piece") << "OPT1 1 " << none << none;
    QTest::newRow("empty") << "" << none << none;
}

void TestBaseStationReply::optionReplies()
{
    QFETCH(QString, reply);
    QFETCH(int, priority);
    QFETCH(int, clarune);
    auto expected = [](int value) { return value == none ? std::nullopt : std::optional<bool>(value == 1); };
    QCOMPARE(BaseStationReply::getPriorityStatus(reply), expected(priority));
    QCOMPARE(BaseStationReply::getClarune(reply), expected(clarune));
}

// The level is the second field here and later fields are ignored. Runs of blanks count as one
// separator, and letters are not stripped: L57 gives none, where the master reply would yield 17.
void TestBaseStationReply::lineOutReply_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("level");
    QTest::newRow("57") << "AOT1 57" << 17;
    QTest::newRow("more fields") << "AOT1 57 1 0" << 17;
    QTest::newRow("blanks between") << "AOT1   100" << 30;
    // No limit at 100 here: 150 is 45 steps, lowered to 30.
    QTest::newRow("150") << "AOT1 150" << 30;
    QTest::newRow("negative") << "AOT1 -20" << 0;
    QTest::newRow("one field") << "AOT1" << none;
    QTest::newRow("second field not a number") << "AOT1 L57" << none;
    QTest::newRow("overflowing exponent") << "AOT1 1e400" << none;
}

void TestBaseStationReply::lineOutReply()
{
    QFETCH(QString, reply);
    QFETCH(int, level);
    QCOMPARE(BaseStationReply::getVolumeCorvelData(reply), level == none ? std::nullopt : std::optional<int>(level));
}

QTEST_GUILESS_MAIN(TestBaseStationReply)
#include "tst_base_station_reply.moc"
