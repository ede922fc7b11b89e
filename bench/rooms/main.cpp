// Room page benchmark. The page is opened against an account of 20 rooms and one of 2,000 rooms
// in 200 schools, the two alternating in one run, and each opening is timed from the rooms
// answer to the list's first frame; the long list is then scrolled to its end and every frame
// timed. Prints the medians and the frame figures as Markdown.
//
//   tests/support/run-session bench_rooms [--runs N]
//
// The fake cloud listens on 127.0.0.207 (TLS with an authority made for the run).

#include "RoomPageRun.h"

#include "network_call/HttpClient.h"
#include "network_call/NetworkApiService.h"
#include "platform/Platform.h"
#include "routes/ControllerRegistry.h"
#include "support/CloudTestPki.h"
#include "support/FakeCloud.h"
#include "support/FakeConnectivity.h"
#include "support/MemoryProtectedData.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "view_models/session/RoomSelection.h"
#include "views/select_room/SelectRoomController.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {
const char *cloudAddress = "127.0.0.207";
const QString roomsPath = QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2");
const QSize windowSize(1280, 800);
constexpr qreal scrollStep = 40; // logical pixels per frame: a quick flick
constexpr int timeoutMs = 300'000; // the long list scrolled to its end included

// Schools of `roomsPerSchool` rooms, each room with a base station and a camera; each school
// has a campus server.
QByteArray account(int schools, int roomsPerSchool)
{
    QByteArrayList schoolList;
    int roomId = 0;
    for (int school = 1; school <= schools; ++school) {
        QByteArrayList rooms;
        for (int room = 1; room <= roomsPerSchool; ++room) {
            ++roomId;
            rooms.append(R"({"RoomID":)" + QByteArray::number(roomId) + R"(,"RoomName":"Room )"
                + QByteArray::number(100 + room) + R"(","userDevices":[)"
                + R"({"DeviceIP":"127.0.0.208","DeviceType":"Audio"},)"
                + R"({"DeviceIP":"127.0.0.209","DeviceType":"Camera"}]})");
        }
        schoolList.append(R"({"SchoolName":"School )" + QByteArray::number(school)
            + R"( of the North District","DravikDetails":[{"RoomName":"Office","RoomID":0,"devices":[)"
              R"({"DeviceIP":"127.0.0.208","DeviceType":"Dravik"}]}],"Rooms":[)"
            + rooms.join(',') + "]}");
    }
    return R"({"TorvaneAccountAndDeviceInfo":{"FirstName":"Ana","LastName":"Löw",)"
           R"("Email":"ana@school.example","Schools":[)"
        + schoolList.join(',') + "]}}";
}

struct Case
{
    QString name;
    QByteArray answer;
    QList<double> firstFrames;
    QList<double> scrollFrames;
    qsizetype rows = 0;
};

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, qsizetype(p * double(values.size()))));
}

bool openOnce(FakeCloud &cloud, Case &item)
{
    TestEnvironment::resetState();
    FakeConnectivity *network = TestEnvironment::installFakeConnectivity();
    network->kinds = {ConnectionKind::Ethernet};
    ConnectionUtil::instance()->checkStatus();
    RoomSelection::instance()->resetForTesting();
    cloud.setAnswer(roomsPath, FakeCloud::json(item.answer));

    auto *controller = ControllerRegistry::instance()->put<SelectRoomController>();
    controller->setCloudApi(NetworkApiService(cloud.baseUrl()));
    controller->setFromLogin(false);

    bool shown = false;
    {
        QmlHarness harness(windowSize);
        RoomPageRun run(cloud, harness, scrollStep);
        if (!harness.load(QStringLiteral("views/select_room/SelectRoom.qml"), {{"fromLogin", false}})) {
            std::fprintf(stderr, "%s\n", qPrintable(harness.errors().join('\n')));
            return false;
        }
        shown = run.run(timeoutMs);
        if (shown) {
            item.firstFrames.append(run.figures().firstFrameMs);
            item.scrollFrames.append(run.figures().scrollFrameMs);
            item.rows = RoomSelection::instance()->deviceDetails().size();
        } else {
            std::fprintf(stderr, "rooms in the list: %lld, first frame: %.1f ms\n",
                qlonglong(RoomSelection::instance()->deviceDetails().size()), run.figures().firstFrameMs);
        }
    }
    ControllerRegistry::instance()->clearForTesting();
    return shown;
}
} // namespace

int main(int argc, char **argv)
{
    // Every frame made on the application's thread, so a frame's time holds all of its work.
    qputenv("QSG_RENDER_LOOP", "basic");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption runsOption(
        QStringLiteral("runs"), QStringLiteral("Openings of each list."), QStringLiteral("N"), QStringLiteral("5"));
    parser.addOption(runsOption);
    parser.addHelpOption();
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());

    TestEnvironment::setUpApplication();
    MemoryProtectedData protection;
    Platform::setProtectedData(&protection);
    QTemporaryDir pkiFolder;
    const std::optional<CloudTestPki> pki = CloudTestPki::create(pkiFolder.path(), QString::fromLatin1(cloudAddress));
    if (!pki) {
        std::fprintf(stderr, "could not make the test authority\n");
        return 1;
    }
    HttpClient::instance()->addTrustedCertificates({pki->authority});
    FakeCloud cloud(*pki);
    if (!cloud.listen(QHostAddress(QString::fromLatin1(cloudAddress)))) {
        std::fprintf(stderr, "could not listen on %s\n", cloudAddress);
        return 1;
    }

    QList<Case> cases{{QStringLiteral("20 rooms"), account(1, 20), {}, {}},
        {QStringLiteral("2,000 rooms in 200 schools"), account(200, 10), {}, {}}};
    // One opening of each unmeasured, for the caches; then the two alternate.
    for (Case &item : cases) {
        Case warmUp = item;
        if (!openOnce(cloud, warmUp)) {
            std::fprintf(stderr, "the list of %s did not show or did not reach its end\n", qPrintable(item.name));
            return 1;
        }
    }
    for (int i = 0; i < runs; ++i) {
        for (Case &item : cases) {
            if (!openOnce(cloud, item)) {
                std::fprintf(stderr, "the list of %s did not show or did not reach its end\n", qPrintable(item.name));
                return 1;
            }
        }
    }

    QTextStream out(stdout);
    out << "| list | rows | answer to first frame (median of " << runs
        << ") | scroll frames | median | 95th pct | "
           "slowest | over 32 ms |\n|---|---|---|---|---|---|---|---|\n";
    for (const Case &item : cases) {
        out << "| " << item.name << " | " << item.rows << " | " << QString::number(median(item.firstFrames), 'f', 1)
            << " ms | " << item.scrollFrames.size() << " | " << QString::number(median(item.scrollFrames), 'f', 1)
            << " ms | " << QString::number(percentile(item.scrollFrames, 0.95), 'f', 1) << " ms | "
            << QString::number(percentile(item.scrollFrames, 1.0), 'f', 1) << " ms | "
            << std::count_if(item.scrollFrames.cbegin(), item.scrollFrames.cend(), [](double ms) { return ms > 32; })
            << " |\n";
    }
    out << "\nlong / short first frame: "
        << QString::number(median(cases.at(1).firstFrames) / median(cases.at(0).firstFrames), 'f', 2) << "x\n";
    return 0;
}
