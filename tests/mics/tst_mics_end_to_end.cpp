// The real Veloran on the test's X server, signed in to a room whose base station is a fake on
// 127.0.0.216: the teacher-microphone page with its documents (the stored copy first, then the
// live one), Locate and the two option switches. The window is driven from outside with xdotool
// at the places the pages' layouts give in the 1100 × 750 window.
//
// With VELORAN_TEST_SHOTS naming a folder, the screen is saved there at each step.

#include "support/FakeBaseStationHttp.h"
#include "support/FakeBaseStationUdp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString stationAddress = QStringLiteral("127.0.0.216");
constexpr int startTimeoutMs = 60'000;

const QByteArray cachedMics = R"({"micinfo":[{"id":5,"type":"teacher","state":"active","fwversion":"1.10"}]})";
const QByteArray liveMics = R"({"micinfo":[{"id":5,"type":"teacher","state":"active","fwversion":"2.10"},)"
                            R"({"id":9,"type":"student","state":"active","fwversion":"1.40"}]})";
const QByteArray options = R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}}}}})";
const QByteArray buttons
    = R"({"mictypes":[{"buttons":[{"type":"up","events":[{"modifier":"short","name":"Volume up"}]}]}]})";

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10'000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

QString mainWindow()
{
    const QStringList ids = xdotool({"search", "--onlyvisible", "--name", "^Veloran$"}).split('\n', Qt::SkipEmptyParts);
    return ids.isEmpty() ? QString() : ids.first();
}

void clickAt(const QString &window, QPoint at)
{
    xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "1"});
    QTest::qWait(300);
}

void shoot(const QString &name)
{
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QProcess::execute(QStringLiteral("import"), {"-window", "root", QDir(folder).filePath(name + ".png")});
}

// One run of the program with a profile of its own, seeded with a signed-in session (the token
// in the clear, as written before protection existed: the program seals it at start).
class Veloran
{
public:
    explicit Veloran(const QJsonObject &preferences)
    {
        const QString home = _home.filePath(QStringLiteral("home"));
        const QString data = home + QStringLiteral("/.local/share/Veloran");
        QDir().mkpath(home + QStringLiteral("/Documents"));
        QDir().mkpath(data);
        QDir().mkpath(_home.filePath(QStringLiteral("run")));
        QFile::setPermissions(_home.filePath(QStringLiteral("run")),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!preferences.isEmpty()) {
            QJsonObject typed;
            for (auto it = preferences.begin(); it != preferences.end(); ++it) {
                const char *type = it->isBool() ? "bool" : "string";
                typed.insert(it.key(), QJsonObject{{"type", QLatin1String(type)}, {"value", *it}});
            }
            QFile file(data + QStringLiteral("/shared_preferences.json"));
            if (file.open(QIODevice::WriteOnly))
                file.write(QJsonDocument(typed).toJson());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), _home.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        _process.setProcessEnvironment(environment);
        QObject::connect(
            &_process, &QProcess::readyReadStandardOutput, [this] { _stdout += _process.readAllStandardOutput(); });
        QObject::connect(
            &_process, &QProcess::readyReadStandardError, [this] { _stderr += _process.readAllStandardError(); });
        _process.start(QStringLiteral(VELORAN_EXECUTABLE), {});
    }
    ~Veloran()
    {
        _process.terminate();
        if (!_process.waitForFinished(5'000))
            _process.kill();
        _process.waitForFinished(5'000);
        const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
        QFile log(QDir(folder).filePath(QStringLiteral("veloran-mics-%1.log").arg(_process.processId())));
        if (!folder.isEmpty() && log.open(QIODevice::WriteOnly))
            log.write(_stdout + _stderr);
    }

    bool logged(const QString &text) const { return QString::fromUtf8(_stdout + _stderr).contains(text); }
    QByteArray output() const { return _stdout + _stderr; }

private:
    QTemporaryDir _home;
    QProcess _process;
    QByteArray _stdout;
    QByteArray _stderr;
};

QJsonObject signedInSession(const QString &model)
{
    return {
        {"token", "e2e-mics-token"},
        {"userId", "4417"},
        {"email", "ana@school.example"},
        {"name", "Ana"},
        {"ipAddress", stationAddress},
        {"roomName", "Lab 4"},
        {"audioDevice", model},
        {"tokenExpireTime", QDateTime::currentDateTime().addDays(20).toString(Qt::ISODateWithMs)},
        {"isDialogShown", false},
        {"cachedMicInfo", QString::fromUtf8(cachedMics)},
    };
}

// Places in the 1100 × 750 window.
const QPoint backArrow(66, 41);
const QPoint teacherMicButton(183, 200);
const QPoint firstLocate(404, 130);
const QPoint kestivaBox(445, 287);
const QPoint claruneBox(445, 365);
} // namespace

class MicsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void teacherMicRegistrationAndPairing();

private:
    QString waitForHome(const Veloran &veloran, const FakeBaseStationUdp &station);
};

void MicsEndToEndTest::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "the test needs an X server");
}

QString MicsEndToEndTest::waitForHome(const Veloran &veloran, const FakeBaseStationUdp &station)
{
    QString window;
    if (!QTest::qWaitFor([&] { return !(window = mainWindow()).isEmpty(); }, startTimeoutMs))
        return {};
    if (!QTest::qWaitFor([&] { return veloran.logged(QStringLiteral("Opening the home page")); }, startTimeoutMs))
        return {};
    // The home page asks for the level once it is on screen and ready for taps.
    if (!QTest::qWaitFor([&] { return station.payloads().contains("#AUD1[];"); }, startTimeoutMs))
        return {};
    QTest::qWait(1'000);
    return window;
}

void MicsEndToEndTest::teacherMicRegistrationAndPairing()
{
    FakeBaseStationUdp station{QHostAddress(stationAddress)};
    QVERIFY(station.isListening());
    station.script("#AUD1[];", {{"AUD1 M0 0 55"}});
    station.script("#OPT1[P1];", {{"#OPT1 P1 1"}});
    station.script("#OPT2[P1];", {{"#OPT2 P1 0"}});
    FakeBaseStationHttp http(stationAddress);
    QVERIFY(http.isListening());
    FakeBaseStationHttp::Reply slowMics = FakeBaseStationHttp::json(liveMics);
    slowMics.delayMs = 2'500;
    http.answer(QStringLiteral("/wms/mics"), slowMics);
    http.answer(QStringLiteral("/wms/options"), FakeBaseStationHttp::json(options));
    http.answer(QStringLiteral("/wms/mics/buttons"), FakeBaseStationHttp::json(buttons));
    http.answer(QStringLiteral("/kmicid.cgi"), FakeBaseStationHttp::status(200));
    http.answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"notpaired"})"));
    http.answer(QStringLiteral("/scripts/sableth.cgi"), FakeBaseStationHttp::text("var beaconState = 0;"));

    Veloran veloran(signedInSession(QStringLiteral("RQ-2K")));
    const QString window = waitForHome(veloran, station);
    QVERIFY2(!window.isEmpty(), veloran.output().right(3000).constData());
    shoot(QStringLiteral("mics-e2e-home"));
    clickAt(window, teacherMicButton);
    QTest::qWait(1'000);
    shoot(QStringLiteral("mics-e2e-teacher-cached"));
    // The three documents, the microphone list slowly; both option queries.
    // They leave together, each on its own connection, so they arrive in any order.
    for (const QString &path :
        {QStringLiteral("/wms/mics"), QStringLiteral("/wms/options"), QStringLiteral("/wms/mics/buttons")})
        QVERIFY2(QTest::qWaitFor([&] { return http.count(path) >= 1; }, 10'000),
            qPrintable(path + QLatin1Char('\n') + QString::fromUtf8(veloran.output().right(4000))));
    QVERIFY(QTest::qWaitFor([&] { return station.payloads().contains("#OPT2[P1];"); }, 5'000));
    QVERIFY(station.payloads().contains("#OPT1[P1];"));
    QTest::qWait(3'000);
    shoot(QStringLiteral("mics-e2e-teacher-live"));

    clickAt(window, firstLocate);
    QVERIFY(QTest::qWaitFor([&] { return http.count(QStringLiteral("/kmicid.cgi")) == 1; }, 5'000));
    QCOMPARE(http.requestsFor(QStringLiteral("/kmicid.cgi")).first().query, QStringLiteral("hid=5"));

    station.clear();
    clickAt(window, kestivaBox);
    QVERIFY(QTest::qWaitFor([&] { return station.payloads().contains("#OPT2[P1, B+];"); }, 5'000));
    // The speech equaliser shows on (the base station said so): the tap turns it off.
    clickAt(window, claruneBox);
    QVERIFY(QTest::qWaitFor([&] { return station.payloads().contains("#OPT1[P1, I0];"); }, 5'000));
    QTest::qWait(500);
    shoot(QStringLiteral("mics-e2e-teacher-after-taps"));

    clickAt(window, backArrow);
    QTest::qWait(2'000);
    shoot(QStringLiteral("mics-e2e-home-again"));
}

QTEST_GUILESS_MAIN(MicsEndToEndTest)
#include "tst_mics_end_to_end.moc"
