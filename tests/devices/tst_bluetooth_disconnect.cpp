// The Bluetooth disconnect of the faceplate and connected-devices pages against a fake base
// station on 127.0.0.234: the holder's flags, the preference, the reset datagram and the
// pairing-state poll started 3 s later, and nothing after the owner is gone.

#include "../documents/DocumentTestSupport.h"
#include "support/FakeBaseStationUdp.h"
#include "support/TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/PreferencesStore.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "views/corvel_device/BluetoothDisconnect.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString host = QStringLiteral("127.0.0.234");

// Stands in for the shared pairing-state holder: its reactive values and its poll start.
class FakeBluetoothHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isDisconnecting MEMBER isDisconnecting)
    Q_PROPERTY(bool dialogShown MEMBER dialogShown)
    Q_PROPERTY(bool isPairing MEMBER isPairing)

public:
    bool isDisconnecting = false;
    bool dialogShown = true;
    bool isPairing = true;
    QList<qint64> pollStarts;
    QList<bool> disconnectingAtPollStart;
    QElapsedTimer clock;

    Q_INVOKABLE void updateBluetoothState()
    {
        pollStarts.append(clock.elapsed());
        disconnectingAtPollStart.append(isDisconnecting);
    }
};

std::optional<bool> storedDialogFlag()
{
    return PreferencesStore::instance()->getBool(QStringLiteral("isDialogShown"));
}
} // namespace

class tst_BluetoothDisconnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init();
    void cleanup();

    void resetThenPollThreeSecondsLater();
    void offlineChangesNothing();
    void eachTapIsASequenceOfItsOwn();
    void nothingRunsOnceTheOwnerIsGone();

private:
    std::unique_ptr<FakeBaseStationUdp> _udp;
};

void tst_BluetoothDisconnect::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    PreferencesStore::instance()->setBool(QStringLiteral("isDialogShown"), true);
    _udp = std::make_unique<FakeBaseStationUdp>(QHostAddress(host));
    QVERIFY(_udp->isListening());
    BluetoothDisconnect::setPollDelayForTesting(3000);
}

void tst_BluetoothDisconnect::cleanup()
{
    TestEnvironment::resetState();
    _udp.reset();
}

void tst_BluetoothDisconnect::resetThenPollThreeSecondsLater()
{
    FakeBluetoothHolder holder;
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    holder.clock.start();
    disconnect.run(VolumeLevelsViewModel(), &holder);

    QVERIFY(holder.isDisconnecting);
    QVERIFY(!holder.dialogShown);
    QCOMPARE(storedDialogFlag(), std::optional<bool>(false));
    QVERIFY(_udp->waitForDatagrams(1));
    QCOMPARE(_udp->payloads(), QList<QByteArray>{"#OPT5[P2, B1]; "});

    QVERIFY(finished.wait(5000));
    QCOMPARE(holder.pollStarts.size(), 1);
    QVERIFY2(holder.pollStarts.first() >= 3000, qPrintable(QString::number(holder.pollStarts.first())));
    // The spinner stays until the poll has started.
    QCOMPARE(holder.disconnectingAtPollStart, QList<bool>{true});
    QVERIFY(!holder.isPairing);
    QVERIFY(!holder.isDisconnecting);
    QCOMPARE(_udp->received().size(), 1);
}

void tst_BluetoothDisconnect::offlineChangesNothing()
{
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    QVERIFY(!ConnectionUtil::hasInternetConnection());
    FakeBluetoothHolder holder;
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    disconnect.run(VolumeLevelsViewModel(), &holder);
    QVERIFY(!holder.isDisconnecting);
    QVERIFY(holder.dialogShown);
    QCOMPARE(storedDialogFlag(), std::optional<bool>(true));
    QVERIFY(!finished.wait(3500));
    QVERIFY(_udp->received().isEmpty());
    QVERIFY(holder.pollStarts.isEmpty());
}

void tst_BluetoothDisconnect::eachTapIsASequenceOfItsOwn()
{
    BluetoothDisconnect::setPollDelayForTesting(300);
    FakeBluetoothHolder holder;
    holder.clock.start();
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    disconnect.run(VolumeLevelsViewModel(), &holder);
    QTest::qWait(100);
    disconnect.run(VolumeLevelsViewModel(), &holder);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(holder.pollStarts.size(), 2);
    QVERIFY(_udp->waitForDatagrams(2));
    QCOMPARE(_udp->payloads(), (QList<QByteArray>{"#OPT5[P2, B1]; ", "#OPT5[P2, B1]; "}));

    // Without a holder (none in this build) and without the preferences handle the reset still
    // goes out.
    PreferencesStore::resetForTesting();
    QVERIFY(!PreferencesStore::appPreferences());
    disconnect.run(VolumeLevelsViewModel(), nullptr);
    QTRY_COMPARE(finished.count(), 3);
    QVERIFY(_udp->waitForDatagrams(3));
}

void tst_BluetoothDisconnect::nothingRunsOnceTheOwnerIsGone()
{
    BluetoothDisconnect::setPollDelayForTesting(200);
    FakeBluetoothHolder holder;
    auto *owner = new QObject;
    auto *disconnect = new BluetoothDisconnect(owner);
    disconnect->run(VolumeLevelsViewModel(), &holder);
    QVERIFY(holder.isDisconnecting);
    delete owner;
    QTest::qWait(500);
    QVERIFY(holder.pollStarts.isEmpty());
    // The holder keeps the state the page left; it is the holder's own poll that moves on.
    QVERIFY(holder.isDisconnecting);
}

QTEST_MAIN(tst_BluetoothDisconnect)
#include "tst_bluetooth_disconnect.moc"
