/*
 * Follows a tab-separated discovery datagram from its bytes to a model code and a device entry.
 * Each row passes through DiscoveryReply::decode, isValid and modelCode, and the decoded text then
 * goes to ScanNetworkViewModel::parseAndUpdateDev, so that both sides agree on which replies name
 * a device. The last test mixes replies in one view model to check the order of its list.
 */
#include "view_models/ScanNetworkViewModel.h"
#include "view_models/base_station/DiscoveryReply.h"

#include <QTest>

class TestDiscoveryReply : public QObject
{
    Q_OBJECT

private slots:
    void replies_data();
    void replies();
    void devicesInArrivalOrder();
};

void TestDiscoveryReply::replies_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("hasCode");
    QTest::addColumn<QString>("modelCode");
    QTest::newRow("four fields") << QByteArray("Torv\t00:11:22\t2.0.1\tRQ-2K") << true << true << "RQ-2K";
    QTest::newRow("six fields and more") << QByteArray("a\tb\tc\tRQ-410\te\tf\tg\th") << true << true << "RQ-410";
    QTest::newRow("code with blanks") << QByteArray("name\tmac\tfw\t Q-2K ") << true << true << "Q-2K";
    QTest::newRow("case kept") << QByteArray("name\tmac\tfw\trq-zorla") << true << true << "rq-zorla";
    // Three fields give a code that is present but empty, whereas two fields give none; `hasCode`
    // keeps these apart.
    QTest::newRow("three fields") << QByteArray("name\tmac\tfirmware") << true << true << "";
    // Empty fields hold their place: the fourth is empty, and WV-OLP is the fifth.
    QTest::newRow("empty fields count") << QByteArray("name\t\t\t\tWV-OLP") << true << true << "";
    QTest::newRow("empty fourth field") << QByteArray("name\tmac\tfirmware\t") << true << true << "";
    QTest::newRow("two fields") << QByteArray("name-long\tmac-long") << true << false << "";
    QTest::newRow("padding trimmed first") << QByteArray("\r\n  a\tb\tc\tRQ-2K \n") << true << true << "RQ-2K";
    QTest::newRow("no tab") << QByteArray("RQ-2K RQ-410 Q-2K") << false << false << "";
    QTest::newRow("too short") << QByteArray("a\tb\tc\tQ") << false << false << "";
    // Length is judged after trimming, which leaves five characters here.
    QTest::newRow("short after trimming") << QByteArray("   a\tb\tc\t  ") << false << false << "";
    QTest::newRow("empty") << QByteArray() << false << false << "";
    QTest::newRow("high bytes") << QByteArray("\xC3\xA9\t\xFF\t\x80\tRQ-2K") << true << true << "RQ-2K";
}

void TestDiscoveryReply::replies()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(bool, hasCode);
    QFETCH(QString, modelCode);
    const QString reply = DiscoveryReply::decode(datagram);
    QCOMPARE(DiscoveryReply::isValid(reply), valid);
    // An invalid reply ends the row here; modelCode() is asked about valid ones only.
    if (!valid)
        return;
    const std::optional<QString> code = DiscoveryReply::modelCode(reply);
    QCOMPARE(code.has_value(), hasCode);
    if (hasCode)
        QCOMPARE(*code, modelCode);

    ScanNetworkViewModel viewModel;
    // An empty code still adds a device.
    QCOMPARE(viewModel.parseAndUpdateDev(reply), hasCode);
    QCOMPARE(viewModel.devices().size(), hasCode ? 1 : 0);
}

void TestDiscoveryReply::devicesInArrivalOrder()
{
    ScanNetworkViewModel viewModel;
    QVERIFY(viewModel.parseAndUpdateDev(QStringLiteral("a\tb\tc\tRQ-2K")));
    // This reply is valid but has two fields, so it must leave no entry between its neighbours.
    QVERIFY(!viewModel.parseAndUpdateDev(QStringLiteral("abcdef\tghijk")));
    viewModel.addQueryReply(QStringLiteral("Q-2K"));
    QCOMPARE(viewModel.devices(), (QList<DeviceModel>{{QStringLiteral("RQ-2K")}, {QStringLiteral("Q-2K")}}));
}

QTEST_GUILESS_MAIN(TestDiscoveryReply)
#include "tst_discovery_reply.moc"
