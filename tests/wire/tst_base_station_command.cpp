/*
 * Checks the texts sent to the base station, byte for byte, and the conversion of slider steps
 * from 0 to 30 into percent. Qt Test runs each _data slot first and then calls the slot of the
 * same base name once per row, so a new case for an existing table is one more row. The round-trip
 * test ties the commands to the reply parser: a level written as percent has to come back as the
 * step it started from.
 */
#include "view_models/base_station/BaseStationCommand.h"
#include "view_models/base_station/BaseStationReply.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestBaseStationCommand : public QObject
{
    Q_OBJECT

private slots:
    void levelPercent_data();
    void levelPercent();
    void everyStepSurvivesTheRoundTrip();
    void commandTexts_data();
    void commandTexts();
    void bluetoothByModel_data();
    void bluetoothByModel();
    void campusCommands_data();
    void campusCommands();
};

// The expected values come from two roundings: the step count is rounded to a whole step and
// limited to 0 to 30, then multiplied by 100 / 30 and rounded again. For 17 that is 56.67, so 57.
void TestBaseStationCommand::levelPercent_data()
{
    QTest::addColumn<double>("steps");
    QTest::addColumn<int>("percent");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("1") << 1.0 << 3;
    QTest::newRow("2") << 2.0 << 7;
    QTest::newRow("5") << 5.0 << 17;
    QTest::newRow("15") << 15.0 << 50;
    QTest::newRow("17") << 17.0 << 57;
    // Shows that the step is rounded before the conversion: 17.4 becomes 17 and then 57, while
    // 17.4 * 100 / 30 would give 58.
    QTest::newRow("17.4 rounds down") << 17.4 << 57;
    QTest::newRow("29") << 29.0 << 97;
    QTest::newRow("30") << 30.0 << 100;
    // Halves go away from zero, not to the even neighbour.
    QTest::newRow("1.5 counts as 2") << 1.5 << 7;
    QTest::newRow("2.5 counts as 3") << 2.5 << 10;
    QTest::newRow("16.5 counts as 17") << 16.5 << 57;
    QTest::newRow("0.4 counts as 0") << 0.4 << 0;
    QTest::newRow("0.5 counts as 1") << 0.5 << 3;
    // Outside the slider's range the level is limited to it.
    QTest::newRow("-3") << -3.0 << 0;
    QTest::newRow("30.6") << 30.6 << 100;
    QTest::newRow("1000") << 1000.0 << 100;
    // An infinite value has to be limited while it is still a double, since converting it to int
    // is undefined in C++.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 100;
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << 0;
}

void TestBaseStationCommand::levelPercent()
{
    QFETCH(double, steps);
    QFETCH(int, percent);
    QCOMPARE(BaseStationCommand::levelPercent(steps), std::optional<int>(percent));
}

// Rounding to a whole percent shifts a level by at most 0.5 percent, which is 0.15 steps, so
// rounding back lands on the same step. Step 17 goes out as 57, comes back as 17.1 and is read as
// 17.
void TestBaseStationCommand::everyStepSurvivesTheRoundTrip()
{
    // NaN cannot be limited to a range, so both functions return no value for it rather than a
    // level.
    QCOMPARE(BaseStationCommand::levelPercent(std::nan("")), std::nullopt);
    QCOMPARE(BaseStationCommand::masterLevel(std::nan("")), std::nullopt);
    for (int step = 0; step <= 30; ++step) {
        const int percent = *BaseStationCommand::levelPercent(step);
        QCOMPARE(BaseStationReply::stepsFromPercent(percent), std::optional<int>(step));
        const QString reply = QStringLiteral("AUD1 0 ") + QString::number(percent);
        QCOMPARE(BaseStationReply::getVolumeData(reply), std::optional<int>(step));
    }
}

// The commands are built while the table is filled. The level builders return an optional that is
// dereferenced here without a check, so these rows need steps that are real numbers and input
// numbers that the builder accepts.
void TestBaseStationCommand::commandTexts_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("master 17") << *BaseStationCommand::masterLevel(17.0) << QByteArray("#AUD1[M0,V57];");
    QTest::newRow("master 0") << *BaseStationCommand::masterLevel(0.0) << QByteArray("#AUD1[M0,V0];");
    QTest::newRow("line out 30") << *BaseStationCommand::lineOutLevel(30.0) << QByteArray("#AOT1[O1,L100];");
    QTest::newRow("audio 1") << *BaseStationCommand::inputLevel(1, 1.5) << QByteArray("#AIN1[I1,L7];");
    QTest::newRow("audio 2 at 0.4") << *BaseStationCommand::inputLevel(2, 0.4) << QByteArray("#AIN1[I2,L0];");
    QTest::newRow("audio 3") << *BaseStationCommand::inputLevel(3, 15.0) << QByteArray("#AIN1[I3,L50];");
    QTest::newRow("usb") << *BaseStationCommand::inputLevel(4, 29.0) << QByteArray("#AIN1[I4,L97];");
    QTest::newRow("bluetooth") << *BaseStationCommand::inputLevel(5, 5.0) << QByteArray("#AIN1[I5,L17];");
    QTest::newRow("microphones") << *BaseStationCommand::inputLevel(6, 2.0) << QByteArray("#AIN1[I6,L7];");
    QTest::newRow("volume up") << BaseStationCommand::increaseVolume() << QByteArray("#AUD1[M0,V+];");
    QTest::newRow("volume down") << BaseStationCommand::decreaseVolume() << QByteArray("#AUD1[M0,V-];");
    QTest::newRow("mute") << BaseStationCommand::toggleMute() << QByteArray("#AUD1[M+];");
    QTest::newRow("save") << BaseStationCommand::saveSetup() << QByteArray("#CFG[U5];");
    QTest::newRow("restore") << BaseStationCommand::restoreSetup() << QByteArray("#CFG[R5];");
    // The blank after the comma is part of the expected bytes here and in the next two rows, while
    // the register command has none. The comparison is exact, so the difference has to stay.
    QTest::newRow("clarune on") << BaseStationCommand::claruneLow() << QByteArray("#OPT1[P1, I1];");
    QTest::newRow("clarune off") << BaseStationCommand::claruneOff() << QByteArray("#OPT1[P1, I0];");
    QTest::newRow("kestiva") << BaseStationCommand::toggleTeacherMicPriority() << QByteArray("#OPT2[P1, B+];");
    QTest::newRow("register") << BaseStationCommand::registerMicrophone() << QByteArray("#OPT4[P1,B+];");
    QTest::newRow("event 3") << BaseStationCommand::controlPageEvent(3) << QByteArray("#EVT3[];");
    QTest::newRow("event 12") << BaseStationCommand::controlPageEvent(12) << QByteArray("#EVT12[];");
    QTest::newRow("master query") << BaseStationCommand::masterQuery() << QByteArray("#AUD1[];");
    QTest::newRow("line-out query") << BaseStationCommand::lineOutQuery() << QByteArray("#AOT1[O1];");
    QTest::newRow("input query") << BaseStationCommand::inputQuery(6) << QByteArray("#AIN1[I6];");
    QTest::newRow("clarune query") << BaseStationCommand::optionQuery(1) << QByteArray("#OPT1[P1];");
    QTest::newRow("kestiva query") << BaseStationCommand::optionQuery(2) << QByteArray("#OPT2[P1];");
    QTest::newRow("who") << BaseStationCommand::whoQuery() << QByteArray("#WHO[];");
}

void TestBaseStationCommand::commandTexts()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, expected);
    QCOMPARE(command, expected);
}

// The model name selects between two sets of commands. Letter case does not matter and the name
// without its leading R is accepted too, but a trailing blank makes it an unknown model, which
// gets the same commands as an empty name.
void TestBaseStationCommand::bluetoothByModel_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("pairing");
    QTest::addColumn<QList<QByteArray>>("reset");
    const QByteArray close63("#GPO1[\"CLOSE\",D63];");
    const QList<QByteArray> threeStep{close63, "#SLP[T10];", "#GPO1[\"CLOSE\",D800];"};
    QTest::newRow("RQ-2K") << "RQ-2K" << QByteArray("#OPT5[P1,B+]; ") << QList<QByteArray>{"#OPT5[P2, B1]; "};
    QTest::newRow("rq-2k") << "rq-2k" << QByteArray("#OPT5[P1,B+]; ") << QList<QByteArray>{"#OPT5[P2, B1]; "};
    QTest::newRow("q-2K") << "q-2K" << QByteArray("#OPT5[P1,B+]; ") << QList<QByteArray>{"#OPT5[P2, B1]; "};
    QTest::newRow("RQ-410") << "RQ-410" << close63 << threeStep;
    QTest::newRow("empty") << "" << close63 << threeStep;
    QTest::newRow("RQ-2K with a blank") << "RQ-2K " << close63 << threeStep;
}

void TestBaseStationCommand::bluetoothByModel()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, pairing);
    QFETCH(QList<QByteArray>, reset);
    QCOMPARE(BaseStationCommand::bluetoothPairing(model), pairing);
    QCOMPARE(BaseStationCommand::bluetoothReset(model), reset);
    // The byte counts the base station expects, trailing blanks and quotes included.
    if (pairing.startsWith("#OPT5")) {
        QCOMPARE(pairing.size(), 14);
        QCOMPARE(reset.first().size(), 15);
    } else {
        QCOMPARE(pairing.size(), 19);
        // In the three-step reset the last command is measured, because D800 makes it one byte
        // longer than the D63 command used for pairing.
        QCOMPARE(reset.last().size(), 20);
    }
}

// An address is accepted as a full dotted IPv4 address, with or without a port, and goes into the
// URL unchanged.
void TestBaseStationCommand::campusCommands_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("intercom");
    QTest::addColumn<QByteArray>("alert");
    QTest::newRow("address") << "10.1.2.3" << QByteArray("#HTP[http://10.1.2.3/morvath/dravik/call];")
                             << QByteArray("#HTP[http://10.1.2.3/morvath/dravik/alert/Send-Help];");
    QTest::newRow("with port") << "10.0.0.5:8080" << QByteArray("#HTP[http://10.0.0.5:8080/morvath/dravik/call];")
                               << QByteArray("#HTP[http://10.0.0.5:8080/morvath/dravik/alert/Send-Help];");
    // Anything else would end up inside the command the base station runs.
    QTest::newRow("empty") << "" << QByteArray() << QByteArray();
    QTest::newRow("host name") << "dravik.school" << QByteArray() << QByteArray();
    QTest::newRow("injected command") << "10.0.0.5/x];#CFG[R5];" << QByteArray() << QByteArray();
    // Some address parsers fill in the missing parts of a short form or read a leading zero as
    // octal; the builders are expected to refuse both.
    QTest::newRow("short form") << "10.1" << QByteArray() << QByteArray();
    QTest::newRow("leading zero") << "10.01.2.3" << QByteArray() << QByteArray();
    QTest::newRow("port 0") << "10.0.0.5:0" << QByteArray() << QByteArray();
}

void TestBaseStationCommand::campusCommands()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, intercom);
    QFETCH(QByteArray, alert);
    // A refused address yields no value, which is turned into empty bytes so that one column can
    // describe both outcomes.
    QCOMPARE(BaseStationCommand::intercom(address).value_or(QByteArray()), intercom);
    QCOMPARE(BaseStationCommand::alert(address).value_or(QByteArray()), alert);
}

QTEST_GUILESS_MAIN(TestBaseStationCommand)
#include "tst_base_station_command.moc"
