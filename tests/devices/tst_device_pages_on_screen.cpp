// The device pages drawn on the X server in their main states, in landscape and portrait: each
// loads and draws without a QML warning. With VELORAN_TEST_SHOTS set, a picture of each is kept
// there for a look.
#include "../documents/DocumentTestSupport.h"
#include "DevicePageFixture.h"
#include "network_call/NetworkApiService.h"
#include "routes/ControllerRegistry.h"
#include "support/BaseStationFixture.h"
#include "support/FakeConnectivity.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/BaseStationStore.h"
#include "view_models/CorvelStore.h"
#include "view_models/MicEventStore.h"
#include "views/select_room/SelectRoomController.h"
#include "views/welcome/WelcomeController.h"

#include <QDir>
#include <QTest>

namespace {
// The session and the fixture take the address from here, so the pages ask exactly where the fake
// station listens.
const QString host = QStringLiteral("127.0.0.239");
} // namespace

// Each data row gives a page, a model, a faceplate id and the demo flag, and the test body draws
// that row in two window sizes. Both sizes run within one call of the test function, with no init
// slot between them, so the body itself sets up and clears the shared state for each size.
class TestDevicePagesOnScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void pageDrawsWithoutWarnings_data()
    {
        // The names and types must match the QFETCH calls in the test, and each row streams its
        // values in this order.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("faceplate");
        QTest::addColumn<bool>("demo");
        const QString control = "views/controls/ControlPage.qml";
        const QString classroom = "views/corvel_device/CorvelHorizontalDetailPage.qml";
        const QString campus = "views/corvel_device/CorvelCampusHorizontalDetailPage.qml";
        const QString connected = "views/connected_device/ConnectedDevicePage.qml";
        const QString info = "views/torvane_device/TorvaneDeviceScreen.qml";
        QTest::newRow("control") << control << "Q-2K" << 3 << false;
        QTest::newRow("control-demo") << control << "Q-2K" << 3 << true;
        // Ids 3 and 7 stand for the horizontal and the vertical Q-2K, as the device card rows in
        // tst_torvane_device.cpp pair them; 2 and 6 do the same for the RQ-2K.
        QTest::newRow("classroom3") << classroom << "Q-2K" << 3 << false;
        QTest::newRow("classroom7") << classroom << "Q-2K" << 7 << false;
        QTest::newRow("classroom-demo") << classroom << "Q-2K" << 3 << true;
        QTest::newRow("campus2") << campus << "RQ-2K" << 2 << false;
        QTest::newRow("campus6") << campus << "RQ-2K" << 6 << false;
        // An id of -1 is what the store holds when no faceplate has been read.
        QTest::newRow("campus-none-demo") << campus << "RQ-2K" << -1 << true;
        QTest::newRow("connected") << connected << "RQ-2K" << 2 << false;
        QTest::newRow("info-q2k") << info << "Q-2K" << 3 << false;
        QTest::newRow("info-rq410") << info << "RQ-410" << -1 << false;
        QTest::newRow("info-zorla") << info << "RQ-ZORLA" << -1 << false;
    }
    void pageDrawsWithoutWarnings()
    {
        QFETCH(QString, page);
        QFETCH(QString, model);
        QFETCH(int, faceplate);
        QFETCH(bool, demo);
        for (const QSize size : {QSize(1280, 720), QSize(720, 1100)}) {
            // This comes before the setters below because it resets the stores and turns demo mode
            // off; called later, it would undo the row's faceplate and demo flag.
            DocumentTestSupport::resetSession(host, model);
            TestEnvironment::installFakeConnectivity();
            // Never the deployment's cloud: a room controller that asks nobody reachable.
            ControllerRegistry::instance()->put<SelectRoomController>()->setCloudApi(
                NetworkApiService(QStringLiteral("https://127.0.0.239:9")));
            // Declared outside the inner block, the station outlives the page, and it goes at the
            // end of the pass so that the next size can listen on the same address.
            BaseStationFixture station(host);
            DevicePageFixture::answer(station);
            GetIpAddressFromTextfeild::setRoomName("Room 204");
            CorvelStore::instance()->setFacePlateID(faceplate);
            BaseStationStore::instance()->setIsBaseStationAvailable(true);
            WelcomeController::setIsDemoMode(demo);
            MicEventStore::instance()->setMicInfoList(DevicePageFixture::twoMicrophones());
            {
                // The inner block ends the page before the registry is cleared, so no controller
                // is taken from under a page still on screen.
                QmlHarness harness(size);
                QVERIFY2(harness.load(page), qPrintable(harness.errors().join('\n')));
                // The page is drawn with the answers to the fetches it made.
                QVERIFY(DocumentTestSupport::waitForDocumentRuns());
                harness.settle();
                const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
                if (!folder.isEmpty()) {
                    // The row "control-demo" at 720 x 1100 gives "control-demo-port.png".
                    const QString name
                        = QStringLiteral("%1-%2.png")
                              .arg(QString::fromLatin1(QTest::currentDataTag()),
                                  size.width() > size.height() ? QStringLiteral("land") : QStringLiteral("port"));
                    harness.grab().save(QDir(folder).filePath(name));
                }
                // Checked again after loading, since a binding may warn only once fetched data
                // reaches it.
                QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors().join('\n')));
            }
            ControllerRegistry::instance()->clearForTesting();
        }
    }
};
QTEST_MAIN(TestDevicePagesOnScreen)
#include "tst_device_pages_on_screen.moc"
