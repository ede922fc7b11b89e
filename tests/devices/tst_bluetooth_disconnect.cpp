// The Bluetooth disconnect of the faceplate and connected-devices pages against a fake base
// station on 127.0.0.234: the holder's flags, the preference, the reset datagram and the
// pairing-state poll started 3 s later, one reset however often the spinner is tapped, and
// nothing after the owner is gone.

#include "../documents/DocumentTestSupport.h"
#include "support/FakeBaseStationUdp.h"
#include "support/StationSession.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "support/TestTimings.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/PreferencesStore.h"
#include "view_models/BluetoothDisconnect.h"
#include "view_models/VolumeLevelsViewModel.h"
#include "view_models/base_station/BaseStationTimings.h"
#include "views/bluetooth/BluetoothController.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString host = QStringLiteral("127.0.0.234");

// The holder as the pages find it, with a record of whether its poll had started when the
// spinner went (the spinner must stay until then).
struct Holder
{
    Holder()
    {
        controller.setIsPairing(true);
        controller.setDialogShown(true);
        QObject::connect(&controller, &BluetoothController::isDisconnectingChanged, &controller, [this] {
            if (!controller.isDisconnecting())
                pollingWhenSpinnerWent.append(controller.isPolling());
        });
    }
    BluetoothController controller;
    QList<bool> pollingWhenSpinnerWent;
};

std::optional<bool> storedDialogFlag()
{
    return PreferencesStore::instance()->getBool(PreferenceKeys::isDialogShown);
}
} // namespace

class TestBluetoothDisconnect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init();
    void cleanup();

    void resetThenPollThreeSecondsLater();
    void offlineChangesNothing();
    void secondTapWhileDisconnectingIsIgnored();
    void nothingRunsOnceTheOwnerIsGone();

private:
    std::unique_ptr<FakeBaseStationUdp> _udp;
};

void TestBluetoothDisconnect::init()
{
    DocumentTestSupport::resetSession(host, QStringLiteral("Q-2K"));
    PreferencesStore::instance()->setBool(PreferenceKeys::isDialogShown, true);
    _udp = StationSession::listenUdp(QHostAddress(host));
    QVERIFY(_udp);
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, BaseStationTimings{}.bluetoothDisconnectDelayMs);
}

void TestBluetoothDisconnect::cleanup()
{
    TestEnvironment::resetState();
    _udp.reset();
}

void TestBluetoothDisconnect::resetThenPollThreeSecondsLater()
{
    Holder holder;
    BluetoothController &bluetooth = holder.controller;
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    QElapsedTimer clock;
    clock.start();
    disconnect.run(VolumeLevelsViewModel(), &bluetooth);

    QVERIFY(bluetooth.isDisconnecting());
    QVERIFY(!bluetooth.dialogShown());
    QCOMPARE(storedDialogFlag(), std::optional<bool>(false));
    QVERIFY(_udp->waitForDatagrams(1));
    QCOMPARE(_udp->payloads(), QList<QByteArray>{"#OPT5[P2, B1]; "});
    QVERIFY(!bluetooth.isPolling());

    QVERIFY(finished.wait(TestTimeouts::scaled(5000)));
    QVERIFY2(clock.elapsed() >= BaseStationTimings{}.bluetoothDisconnectDelayMs,
        qPrintable(QString::number(clock.elapsed())));
    QVERIFY(bluetooth.isPolling());
    // The spinner stays until the poll has started.
    QCOMPARE(holder.pollingWhenSpinnerWent, QList<bool>{true});
    QVERIFY(!bluetooth.isPairing());
    QCOMPARE(_udp->received().size(), 1);
}

void TestBluetoothDisconnect::offlineChangesNothing()
{
    ConnectionUtil::instance()->checkStatus(QList<ConnectionKind>{});
    QVERIFY(!ConnectionUtil::hasInternetConnection());
    Holder holder;
    BluetoothController &bluetooth = holder.controller;
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    disconnect.run(VolumeLevelsViewModel(), &bluetooth);
    QVERIFY(!bluetooth.isDisconnecting());
    QVERIFY(bluetooth.dialogShown());
    QCOMPARE(storedDialogFlag(), std::optional<bool>(true));
    QVERIFY(!finished.wait(BaseStationTimings{}.bluetoothDisconnectDelayMs + 500));
    QVERIFY(_udp->received().isEmpty());
    QVERIFY(!bluetooth.isPolling());
    QVERIFY(bluetooth.isPairing());
}

void TestBluetoothDisconnect::secondTapWhileDisconnectingIsIgnored()
{
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, 300);
    Holder holder;
    BluetoothDisconnect disconnect;
    QSignalSpy finished(&disconnect, &BluetoothDisconnect::finished);
    disconnect.run(VolumeLevelsViewModel(), &holder.controller);
    QUIET_VERIFY(holder.controller.isDisconnecting(), 100);
    disconnect.run(VolumeLevelsViewModel(), &holder.controller);
    TRY_COMPARE(finished.count(), 1);
    QUIET_COMPARE(finished.count(), 1, 400);
    QCOMPARE(holder.pollingWhenSpinnerWent, QList<bool>{true});
    QCOMPARE(_udp->payloads(), QList<QByteArray>{"#OPT5[P2, B1]; "});

    // Once the spinner has gone a tap disconnects again, also without a holder and without the
    // preferences handle.
    PreferencesStore::resetForTesting();
    QVERIFY(!PreferencesStore::appPreferences());
    disconnect.run(VolumeLevelsViewModel(), nullptr);
    TRY_COMPARE(finished.count(), 2);
    QVERIFY(_udp->waitForDatagrams(2));
}

void TestBluetoothDisconnect::nothingRunsOnceTheOwnerIsGone()
{
    TestTimings::set(&BaseStationTimings::bluetoothDisconnectDelayMs, 200);
    Holder holder;
    auto *owner = new QObject;
    auto *disconnect = new BluetoothDisconnect(owner);
    disconnect->run(VolumeLevelsViewModel(), &holder.controller);
    QVERIFY(holder.controller.isDisconnecting());
    delete owner;
    QUIET_VERIFY(!holder.controller.isPolling(), 500);
    // The holder keeps the state the page left; it is the holder's own poll that moves on.
    QVERIFY(holder.controller.isDisconnecting());
}

QTEST_MAIN(TestBluetoothDisconnect)
#include "tst_bluetooth_disconnect.moc"
