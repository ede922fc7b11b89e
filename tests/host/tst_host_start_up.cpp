// Starts the real Veloran executable on the test's X server and looks at its window from outside,
// as the desktop sees it; on screens of other sizes and on two monitors that a real window manager
// (openbox) manages; and installed into a prefix of its own, as the desktop's menu starts it.

#include "support/ProgramRunner.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QMargins>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {
template <typename Reply> std::unique_ptr<Reply, decltype(&std::free)> own(Reply *reply)
{
    return {reply, &std::free};
}

struct SizeHints
{
    QSize minimum;
    QSize maximum;
};

// An X server as a window manager would see it (there is none on the test's own server).
class XDisplay
{
public:
    // The test's server, or the one named (":3").
    explicit XDisplay(const char *name = nullptr) : _connection(xcb_connect(name, nullptr))
    {
        _root = xcb_setup_roots_iterator(xcb_get_setup(_connection)).data->root;
    }
    ~XDisplay() { xcb_disconnect(_connection); }

    bool isConnected() const { return !xcb_connection_has_error(_connection); }

    // The viewable top-level window titled "Veloran".
    std::optional<xcb_window_t> veloranWindow()
    {
        auto tree = own(xcb_query_tree_reply(_connection, xcb_query_tree(_connection, _root), nullptr));
        if (!tree)
            return std::nullopt;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            auto attributes = own(xcb_get_window_attributes_reply(
                _connection, xcb_get_window_attributes(_connection, children[i]), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && title(children[i]) == "Veloran")
                return children[i];
        }
        return std::nullopt;
    }

    QByteArray title(xcb_window_t window) { return property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING); }

    // The class half of WM_CLASS (instance and class, each ended by a zero byte), by which the
    // desktop finds the window's desktop entry.
    QByteArray windowClass(xcb_window_t window)
    {
        const QList<QByteArray> parts = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
        return parts.size() >= 2 ? parts[1] : QByteArray();
    }

    // The viewable window of that title at any depth: a window manager puts its clients into
    // frames of its own.
    std::optional<xcb_window_t> managedWindow(const QByteArray &name, xcb_window_t parent = 0)
    {
        auto tree
            = own(xcb_query_tree_reply(_connection, xcb_query_tree(_connection, parent ? parent : _root), nullptr));
        const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
        for (int i = 0; i < count; ++i) {
            const xcb_window_t child = xcb_query_tree_children(tree.get())[i];
            auto attributes = own(
                xcb_get_window_attributes_reply(_connection, xcb_get_window_attributes(_connection, child), nullptr));
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            if (title(child) == name)
                return child;
            if (const auto found = managedWindow(name, child))
                return found;
        }
        return std::nullopt;
    }

    // Whether a window manager runs and answers frame-extent requests.
    bool isManaged()
    {
        const QByteArray supported = property(_root, atom("_NET_SUPPORTED"), XCB_ATOM_ATOM);
        const xcb_atom_t request = atom("_NET_REQUEST_FRAME_EXTENTS");
        return supported.contains(QByteArray(reinterpret_cast<const char *>(&request), sizeof request));
    }

    // The window's rectangle on the screen, without the frame around it.
    QRect geometry(xcb_window_t window)
    {
        auto size = own(xcb_get_geometry_reply(_connection, xcb_get_geometry(_connection, window), nullptr));
        auto origin = own(xcb_translate_coordinates_reply(
            _connection, xcb_translate_coordinates(_connection, window, _root, 0, 0), nullptr));
        return size && origin ? QRect(origin->dst_x, origin->dst_y, size->width, size->height) : QRect();
    }

    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    std::optional<QMargins> frameExtents(xcb_window_t window)
    {
        const QByteArray raw = property(window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
        if (raw.size() != 4 * 4)
            return std::nullopt;
        const auto *sides = reinterpret_cast<const uint32_t *>(raw.constData());
        return QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }

    xcb_window_t focus()
    {
        auto reply = own(xcb_get_input_focus_reply(_connection, xcb_get_input_focus(_connection), nullptr));
        return reply ? reply->focus : xcb_window_t(XCB_NONE);
    }

    // The window stacked above all other top-level windows.
    xcb_window_t topmost()
    {
        auto tree = own(xcb_query_tree_reply(_connection, xcb_query_tree(_connection, _root), nullptr));
        const int count = tree ? xcb_query_tree_children_length(tree.get()) : 0;
        for (int i = count - 1; i >= 0; --i) {
            const xcb_window_t child = xcb_query_tree_children(tree.get())[i];
            auto attributes = own(
                xcb_get_window_attributes_reply(_connection, xcb_get_window_attributes(_connection, child), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                return child;
        }
        return XCB_NONE;
    }

    // A window of the test's own, shown above the others and given the keyboard focus, as when
    // the user works in another program.
    xcb_window_t showOtherWindow()
    {
        const xcb_window_t window = xcb_generate_id(_connection);
        xcb_create_window(_connection, XCB_COPY_FROM_PARENT, window, _root, 0, 0, 1920, 1080, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(_connection, window);
        xcb_set_input_focus(_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_flush(_connection);
        return window;
    }

    // WM_NORMAL_HINTS: 18 32-bit fields; the flags first, the minimum at 5 and 6, the maximum at
    // 7 and 8.
    SizeHints sizeHints(xcb_window_t window)
    {
        const QByteArray raw = property(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
        SizeHints hints;
        if (raw.size() < 9 * 4)
            return hints;
        const auto *fields = reinterpret_cast<const uint32_t *>(raw.constData());
        constexpr uint32_t minimumGiven = 1 << 4, maximumGiven = 1 << 5;
        if (fields[0] & minimumGiven)
            hints.minimum = QSize(int(fields[5]), int(fields[6]));
        if (fields[0] & maximumGiven)
            hints.maximum = QSize(int(fields[7]), int(fields[8]));
        return hints;
    }

    // The pictures of _NET_WM_ICON, each its width, its height and then its pixels.
    QList<QSize> iconSizes(xcb_window_t window)
    {
        auto reply = own(xcb_get_property_reply(_connection,
            xcb_get_property(_connection, 0, window, atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr));
        QList<QSize> sizes;
        if (!reply || reply->format != 32)
            return sizes;
        const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
        const qsizetype count = xcb_get_property_value_length(reply.get()) / 4;
        for (qsizetype at = 0; at + 2 <= count;) {
            const QSize size(int(values[at]), int(values[at + 1]));
            sizes.append(size);
            at += 2 + qsizetype(size.width()) * size.height();
        }
        return sizes;
    }

    // As a pager or the user's own tool asks the window manager to move a window (the desktop
    // hints' _NET_MOVERESIZE_WINDOW, static gravity: the position is the window's own, without
    // the frame).
    void moveTo(xcb_window_t window, const QPoint &origin)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("_NET_MOVERESIZE_WINDOW");
        constexpr uint32_t staticGravity = 10, xGiven = 1 << 8, yGiven = 1 << 9, fromUser = 2 << 12;
        event.data.data32[0] = staticGravity | xGiven | yGiven | fromUser;
        event.data.data32[1] = uint32_t(origin.x());
        event.data.data32[2] = uint32_t(origin.y());
        xcb_send_event(_connection, 0, _root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char *>(&event));
        xcb_flush(_connection);
    }

    // What a window manager sends when the user clicks the close button.
    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom("WM_PROTOCOLS");
        event.data.data32[0] = atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
        xcb_flush(_connection);
    }

    // Another client's doing, not the window manager's: the window is destroyed, or the
    // connection that owns it is killed (as `xdotool windowkill` does).
    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(_connection, window);
        xcb_flush(_connection);
    }
    void killClient(xcb_window_t window)
    {
        xcb_kill_client(_connection, window);
        xcb_flush(_connection);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto reply = own(xcb_intern_atom_reply(
            _connection, xcb_intern_atom(_connection, 0, uint16_t(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        auto reply = own(xcb_get_property_reply(
            _connection, xcb_get_property(_connection, 0, window, name, type, 0, 1024), nullptr));
        if (!reply)
            return {};
        return QByteArray(
            static_cast<const char *>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get()));
    }

    xcb_connection_t *_connection;
    xcb_window_t _root = 0;
};

constexpr int startTimeoutMs = ProgramRunner::startTimeoutMs;

// A desktop of the test's own: an X server with one screen of the size, or with monitors side by
// side, managed by openbox.
class ManagedScreen
{
public:
    explicit ManagedScreen(const QSize &size) : ManagedScreen(QList<QRect>{QRect(QPoint(), size)}) { }
    // Xvfb's screens are separate X screens, not monitors of one desktop: the monitors are RandR's
    // over one screen that holds them all, as xrandr --setmonitor makes them (they last only while
    // the server does not reset).
    explicit ManagedScreen(const QList<QRect> &monitors) : _monitors(monitors)
    {
        QRect desktop;
        for (const QRect &monitor : monitors)
            desktop |= monitor;
        // The server picks a free display and writes its number to its standard output.
        _server.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-noreset"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("%1x%2x24").arg(desktop.right() + 1).arg(desktop.bottom() + 1)});
    }
    ~ManagedScreen()
    {
        for (QProcess *process : {&_manager, &_server}) {
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }

    // Starts the window manager once the server runs; the display's name, empty on failure.
    QString start()
    {
        if (!TestTimeouts::waitFor([this] { return _server.canReadLine(); }, 10'000))
            return {};
        const QString name = QLatin1Char(':') + QString::fromLatin1(_server.readLine().trimmed());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), name);
        if (_monitors.size() > 1 && !setMonitors(environment))
            return {};
        _manager.setProcessEnvironment(environment);
        _manager.start(QStringLiteral("openbox"), {});
        XDisplay display(name.toLatin1().constData());
        if (!display.isConnected() || !TestTimeouts::waitFor([&] { return display.isManaged(); }, 10'000))
            return {};
        return name;
    }

private:
    // The first monitor takes the screen's one output, so that RandR shows no monitor of the
    // whole screen beside them.
    bool setMonitors(const QProcessEnvironment &environment)
    {
        for (qsizetype index = 0; index < _monitors.size(); ++index) {
            const QRect &monitor = _monitors[index];
            QProcess xrandr;
            xrandr.setProcessEnvironment(environment);
            xrandr.setProcessChannelMode(QProcess::ForwardedChannels);
            // At 96 dots per inch.
            xrandr.start(QStringLiteral("xrandr"),
                {QStringLiteral("--setmonitor"), QStringLiteral("monitor-%1").arg(index),
                    QStringLiteral("%1/%2x%3/%4+%5+%6")
                        .arg(monitor.width())
                        .arg(monitor.width() * 254 / 960)
                        .arg(monitor.height())
                        .arg(monitor.height() * 254 / 960)
                        .arg(monitor.x())
                        .arg(monitor.y()),
                    index == 0 ? QStringLiteral("screen") : QStringLiteral("none")});
            if (!xrandr.waitForFinished(10'000) || xrandr.exitStatus() != QProcess::NormalExit
                || xrandr.exitCode() != 0)
                return false;
        }
        return true;
    }

    QList<QRect> _monitors;
    QProcess _server;
    QProcess _manager;
};

// The program on a desktop of the test's own that openbox manages: its window there and the
// frame the manager draws around it.
class ManagedRun
{
    // Declared first: the program and the connection end before the desktop does.
    ManagedScreen _desktop;

public:
    explicit ManagedRun(const QList<QRect> &monitors) : _desktop(monitors) { }

    // Starts the desktop and then the program, and waits for the window and its frame; a failure
    // message, empty when both came.
    QByteArray start()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            return "the window manager openbox is needed (scripts/install-deps)";
        const QString name = _desktop.start();
        if (name.isEmpty())
            return "no X server with openbox";
        display = std::make_unique<XDisplay>(name.toLatin1().constData());
        ProgramRunner::Options options;
        options.environment.insert(QStringLiteral("DISPLAY"), name);
        program = std::make_unique<ProgramRunner>(options);
        std::optional<xcb_window_t> found;
        std::optional<QMargins> framed;
        if (!TestTimeouts::waitFor(
                [&] { return (found = display->managedWindow("Veloran")).has_value(); }, startTimeoutMs)
            || !TestTimeouts::waitFor(
                [&] { return (framed = display->frameExtents(*found)).has_value(); }, startTimeoutMs))
            return "no managed window with a frame: " + program->tail();
        window = *found;
        frame = *framed;
        return {};
    }

    // Where the window is now, with its minimum, for failure messages.
    QByteArray seen() const
    {
        const QRect at = display->geometry(window);
        const QSize minimum = display->sizeHints(window).minimum;
        return QStringLiteral("window at %1, %2, %3 x %4, minimum %5 x %6")
            .arg(at.x())
            .arg(at.y())
            .arg(at.width())
            .arg(at.height())
            .arg(minimum.width())
            .arg(minimum.height())
            .toUtf8();
    }

    std::unique_ptr<XDisplay> display;
    std::unique_ptr<ProgramRunner> program;
    xcb_window_t window = 0;
    QMargins frame;
};

// Along one side: the window with its frame lies wholly on the screen, centred.
bool placedAlong(int start, int length, int screenLength)
{
    const int before = start;
    const int after = screenLength - (start + length);
    return before >= 0 && after >= 0 && std::abs(before - after) <= 1;
}

// The program started as the desktop starts it, from the test's own home and runtime folder.
ProgramRunner::Options asTheDesktopStartsIt()
{
    ProgramRunner::Options options;
    options.inTestHome = true;
    return options;
}

QString runtimeFile(const char *name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)).filePath(QLatin1String(name));
}

QString preferencesFile()
{
    return QDir::home().filePath(QStringLiteral(".local/share/Veloran/shared_preferences.json"));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a run may change of the user's stored state: the preferences and the database.
QStringList storedState()
{
    QStringList state;
    for (const QString &path :
        {preferencesFile(), QDir::home().filePath(QStringLiteral("Documents/databases/TorvaneApp.db"))}) {
        const QFileInfo file(path);
        state.append(
            QStringLiteral("%1 %2 %3").arg(path).arg(file.size()).arg(file.lastModified().toMSecsSinceEpoch()));
    }
    return state;
}

// The keys of a desktop entry's main group, values unescaped.
QHash<QString, QString> desktopEntry(const QString &path)
{
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inMainGroup || equals < 0)
            continue;
        QString value;
        const QString raw = line.mid(equals + 1);
        for (qsizetype at = 0; at < raw.size(); ++at) {
            if (raw[at] != QLatin1Char('\\') || at + 1 == raw.size()) {
                value += raw[at];
                continue;
            }
            const QChar next = raw[++at];
            value += next == QLatin1Char('s') ? QChar(' ') : next == QLatin1Char('n') ? QChar('\n') : next;
        }
        keys.insert(line.left(equals).trimmed(), value);
    }
    return keys;
}

// The program an Exec value starts: its first argument, unquoted.
QString execProgram(const QString &exec)
{
    if (!exec.startsWith(QLatin1Char('"')))
        return exec.section(QLatin1Char(' '), 0, 0);
    QString program;
    for (qsizetype at = 1; at < exec.size() && exec[at] != QLatin1Char('"'); ++at)
        program += exec[at] == QLatin1Char('\\') && at + 1 < exec.size() ? exec[++at] : exec[at];
    return program.replace(QStringLiteral("%%"), QStringLiteral("%"));
}
} // namespace

class TestHostStartUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startsFromAnotherFolderAndClosesWithZero();
    void endsWhenTheWindowGoesFromOutside_data();
    void endsWhenTheWindowGoesFromOutside();
    void failsWithOneLineWithoutTheApplication_data();
    void failsWithOneLineWithoutTheApplication();
    void secondStartHandsOverAndWritesNothing();
    void programKilledBeforeDoesNotBlockTheNextStart();
    void secondStartSaysWhenTheFirstDoesNotAnswer();
    void readOnlyRuntimeFolderKeepsOneProgram();
    void terminationSignalQuitsAsClosingDoes();
    void fileSizeLimitFailsWritesAndTheProgramLivesOn();
    void firstPlaceOnAManagedScreen_data();
    void firstPlaceOnAManagedScreen();
    void minimumFollowsTheMonitor();
    void installedProgramStartsFromItsDesktopEntry();

private:
    XDisplay _display;
};

void TestHostStartUp::initTestCase()
{
    QVERIFY2(_display.isConnected(), "the test needs an X server");
    if (const QString missing = WindowDriver::missingTools(); !missing.isEmpty())
        QFAIL(qPrintable(missing));
}

void TestHostStartUp::startsFromAnotherFolderAndClosesWithZero()
{
    // The working directory holds no data/: the executable's own folder must be used.
    QTemporaryDir elsewhere;
    ProgramRunner::Options options;
    options.workingDirectory = elsewhere.path();
    ProgramRunner veloran(options);
    QVERIFY(veloran.waitForStarted());

    WindowDriver driver(veloran, QStringLiteral("host"));
    QVERIFY2(driver.waitForWindow({}), veloran.tail().constData());
    const xcb_window_t window = driver.id().toUInt();
    QCOMPARE(_display.title(window), QByteArray("Veloran"));
    // The application's start-up gives the window its size and limits after the host created it
    // at 1280 x 720.
    TRY_COMPARE_WITHIN(driver.size(), QSize(1100, 750), startTimeoutMs);
    const SizeHints hints = _display.sizeHints(window);
    QCOMPARE(hints.minimum, QSize(1050, 700));
    QCOMPARE(hints.maximum, QSize(1600, 950));
    // The program's icon in every size of its icon group, for the window manager to choose from.
    QList<QSize> icons = _display.iconSizes(window);
    std::sort(icons.begin(), icons.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(icons,
        (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {72, 72}, {96, 96}, {128, 128}, {256, 256}}));
    QVERIFY(veloran.isRunning());

    _display.requestClose(window);
    QVERIFY2(veloran.waitForFinished(startTimeoutMs), veloran.tail().constData());
    QCOMPARE(veloran.exitStatus(), QProcess::NormalExit);
    QCOMPARE(veloran.exitCode(), 0);
}

void TestHostStartUp::endsWhenTheWindowGoesFromOutside_data()
{
    QTest::addColumn<bool>("killClient");
    QTest::addColumn<int>("exitCode");
    // As when the window is closed.
    QTest::newRow("window destroyed by another client") << false << 0;
    // Qt's X connection ends the process itself (with 1) when the server drops it.
    QTest::newRow("X connection killed") << true << -1;
}

void TestHostStartUp::endsWhenTheWindowGoesFromOutside()
{
    QFETCH(bool, killClient);
    QFETCH(int, exitCode);
    ProgramRunner veloran;
    WindowDriver driver(veloran, QStringLiteral("host"));
    QVERIFY2(driver.waitForWindow(), veloran.tail().constData());
    const xcb_window_t window = driver.id().toUInt();

    if (killClient)
        _display.killClient(window);
    else
        _display.destroy(window);
    QVERIFY2(veloran.waitForFinished(20000), "the program went on without its window");
    QCOMPARE(veloran.exitStatus(), QProcess::NormalExit);
    if (exitCode >= 0)
        QCOMPARE(veloran.exitCode(), exitCode);
}

void TestHostStartUp::failsWithOneLineWithoutTheApplication_data()
{
    QTest::addColumn<QString>("applicationLibrary");
    QTest::newRow("no data/app.so") << QString();
    QTest::newRow("data/app.so without the entry") << QStringLiteral(NO_ENTRY_LIBRARY);
}

void TestHostStartUp::failsWithOneLineWithoutTheApplication()
{
    QFETCH(QString, applicationLibrary);
    // A copy of the executable in a folder of its own, so that it finds this data/ and no other.
    QTemporaryDir install;
    const QString executable = install.filePath(QStringLiteral("Veloran"));
    QVERIFY(QFile::copy(QStringLiteral(VELORAN_EXECUTABLE), executable));
    if (!applicationLibrary.isEmpty()) {
        QVERIFY(QDir(install.path()).mkdir(QStringLiteral("data")));
        QVERIFY(QFile::copy(applicationLibrary, install.filePath(QStringLiteral("data/app.so"))));
    }

    ProgramRunner::Options options;
    options.executable = executable;
    ProgramRunner veloran(options);
    QVERIFY(veloran.waitForFinished(startTimeoutMs));
    QCOMPARE(veloran.exitStatus(), QProcess::NormalExit);
    QCOMPARE(veloran.exitCode(), 1);
    const QByteArray errors = veloran.standardError();
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY2(errors.startsWith("Veloran: "), errors.constData());
    QVERIFY(!_display.veloranWindow().has_value());
}

void TestHostStartUp::secondStartHandsOverAndWritesNothing()
{
    // Two starts at the same moment leave one program.
    ProgramRunner first(asTheDesktopStartsIt());
    ProgramRunner second(asTheDesktopStartsIt());
    QVERIFY(first.waitForStarted() && second.waitForStarted());
    std::optional<xcb_window_t> window;
    TRY_VERIFY_WITHIN((window = _display.veloranWindow()).has_value(), startTimeoutMs);
    TRY_VERIFY_WITHIN(!first.isRunning() || !second.isRunning(), startTimeoutMs);
    ProgramRunner &ended = !first.isRunning() ? first : second;
    ProgramRunner &running = &ended == &first ? second : first;
    QVERIFY(ended.waitForFinished());
    QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended.exitCode(), 0);
    QVERIFY(ended.standardOutput().contains("already running"));
    QVERIFY(running.isRunning());

    // The teacher works elsewhere and starts the program again: the running one comes to the
    // front and takes the keyboard, and the new start leaves the stored state alone.
    // The first start's seeding ends with the preference of the default background.
    TRY_VERIFY_WITHIN(readAll(preferencesFile()).contains("backgroundImageKey"), startTimeoutMs);
    const QStringList before = storedState();
    const xcb_window_t other = _display.showOtherWindow();
    TRY_COMPARE(_display.focus(), other);
    ProgramRunner again(asTheDesktopStartsIt());
    QVERIFY(again.waitForFinished(startTimeoutMs));
    QCOMPARE(again.exitCode(), 0);
    TRY_COMPARE_WITHIN(_display.topmost(), *window, 10000);
    TRY_COMPARE_WITHIN(_display.focus(), *window, 10000);
    QCOMPARE(storedState(), before);
    QCOMPARE(_display.veloranWindow(), window);
    _display.destroy(other);

    _display.requestClose(*window);
    QVERIFY(running.waitForFinished(startTimeoutMs));
    QCOMPARE(running.exitCode(), 0);
}

void TestHostStartUp::programKilledBeforeDoesNotBlockTheNextStart()
{
    ProgramRunner killed(asTheDesktopStartsIt());
    TRY_VERIFY_WITHIN(_display.veloranWindow().has_value(), startTimeoutMs);
    killed.kill();
    QVERIFY(killed.waitForFinished());
    // Its lock and socket are left behind.
    QVERIFY(QFile::exists(runtimeFile("Veloran.lock")));
    QVERIFY(QFile::exists(runtimeFile("Veloran.socket")));

    ProgramRunner next(asTheDesktopStartsIt());
    std::optional<xcb_window_t> window;
    TRY_VERIFY_WITHIN((window = _display.veloranWindow()).has_value(), startTimeoutMs);
    QVERIFY(next.isRunning());
    _display.requestClose(*window);
    QVERIFY(next.waitForFinished(startTimeoutMs));
    QCOMPARE(next.exitCode(), 0);
}

void TestHostStartUp::secondStartSaysWhenTheFirstDoesNotAnswer()
{
    ProgramRunner first(asTheDesktopStartsIt());
    std::optional<xcb_window_t> window;
    TRY_VERIFY_WITHIN((window = _display.veloranWindow()).has_value(), startTimeoutMs);
    TRY_VERIFY_WITHIN(readAll(preferencesFile()).contains("backgroundImageKey"), startTimeoutMs);
    const QStringList before = storedState();
    ::kill(pid_t(first.pid()), SIGSTOP);

    ProgramRunner second(asTheDesktopStartsIt());
    QVERIFY(second.waitForFinished(startTimeoutMs));
    ::kill(pid_t(first.pid()), SIGCONT);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 1);
    QVERIFY2(!second.standardOutput().contains("brought to the front"), second.tail().constData());
    QVERIFY2(
        second.standardError().contains(
            QStringLiteral("another Veloran (process %1) is running but did not answer").arg(first.pid()).toUtf8()),
        second.tail().constData());
    QCOMPARE(storedState(), before);
    QCOMPARE(_display.veloranWindow(), window);

    _display.requestClose(*window);
    QVERIFY(first.waitForFinished(startTimeoutMs));
    QCOMPARE(first.exitCode(), 0);
}

void TestHostStartUp::readOnlyRuntimeFolderKeepsOneProgram()
{
    ReadOnlyFolder readOnly(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    if (!readOnly.problem().isEmpty())
        QSKIP(qPrintable(readOnly.problem()));
    // The fallback lies in the temporary folder: the test's own.
    QTemporaryDir temporary;
    ProgramRunner::Options options = asTheDesktopStartsIt();
    options.environment.insert(QStringLiteral("TMPDIR"), temporary.path());

    ProgramRunner first(options);
    std::optional<xcb_window_t> window;
    TRY_VERIFY_WITHIN((window = _display.veloranWindow()).has_value(), startTimeoutMs);
    ProgramRunner second(options);
    QVERIFY(second.waitForFinished(startTimeoutMs));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.standardOutput().contains("already running"), second.tail().constData());
    QVERIFY(first.isRunning());
    QCOMPARE(_display.veloranWindow(), window);
    QVERIFY(!QDir(temporary.path()).entryList({QStringLiteral("runtime-*")}, QDir::Dirs).isEmpty());

    _display.requestClose(*window);
    QVERIFY(first.waitForFinished(startTimeoutMs));
    QCOMPARE(first.exitCode(), 0);
}

void TestHostStartUp::terminationSignalQuitsAsClosingDoes()
{
    ProgramRunner veloran(asTheDesktopStartsIt());
    std::optional<xcb_window_t> window;
    TRY_VERIFY_WITHIN((window = _display.veloranWindow()).has_value(), startTimeoutMs);
    ::kill(pid_t(veloran.pid()), SIGTERM);
    QVERIFY(veloran.waitForFinished(startTimeoutMs));
    QCOMPARE(veloran.exitStatus(), QProcess::NormalExit);
    QCOMPARE(veloran.exitCode(), 0);
    // The quit steps ran: the program let go of its lock and socket.
    QVERIFY(!QFile::exists(runtimeFile("Veloran.lock")));
    QVERIFY(!QFile::exists(runtimeFile("Veloran.socket")));
    // Without logging rules that ask for it, the development log stays off.
    QVERIFY(!veloran.standardError().contains("veloran.dev"));
}

// A limit on the size of the files the program writes (as `prlimit --fsize` or `ulimit -f` sets
// one) is one more way a write fails: the preferences and the database are not written, the
// program says so and lives on until it is closed, and the stored preferences stay as they were.
void TestHostStartUp::fileSizeLimitFailsWritesAndTheProgramLivesOn()
{
    ProgramRunner::Options options;
    // A session in the clear, which the program seals, and so writes, at its start.
    options.preferences = ProgramRunner::signedInSession(QStringLiteral("127.0.0.147"), QStringLiteral("RQ-410"));
    options.fileSizeLimit = 300;
    ProgramRunner veloran(options);
    QFile file(veloran.preferencesFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    QVERIFY(stored.size() > options.fileSizeLimit);

    WindowDriver driver(veloran, QStringLiteral("host"));
    QVERIFY2(driver.waitForWindow(), veloran.tail().constData());
    QVERIFY2(
        veloran.waitForLogged(QStringLiteral("Preferences file %1 cannot be written (").arg(veloran.preferencesFile())),
        veloran.tail().constData());
    QVERIFY2(veloran.waitForLogged(QStringLiteral("The rows of backgroundImages cannot be set up now (")),
        veloran.tail().constData());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stored);
    QVERIFY(veloran.isRunning());

    _display.requestClose(driver.id().toUInt());
    QVERIFY2(veloran.waitForFinished(startTimeoutMs), veloran.tail().constData());
    QCOMPARE(veloran.exitStatus(), QProcess::NormalExit);
    QCOMPARE(veloran.exitCode(), 0);
}

void TestHostStartUp::firstPlaceOnAManagedScreen_data()
{
    QTest::addColumn<QSize>("screen");
    // The window's size without its frame; 0: what the screen holds less the frame.
    QTest::addColumn<QSize>("expected");
    // Holds the window as the start-up asks for it.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << QSize(1100, 750);
    // Lower than the window with its frame: it takes the screen's height, above its minimum.
    QTest::newRow("1366x768") << QSize(1366, 768) << QSize(1100, 0);
    // Too low even for the minimum height with the frame: the minimum yields to the screen.
    QTest::newRow("1280x720") << QSize(1280, 720) << QSize(1100, 0);
    // Narrower than the window with its frame: it takes the screen's width.
    QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << QSize(0, 750);
    // A classroom projector, narrower than the minimum: the close button stays on screen.
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(0, 0);
}

void TestHostStartUp::firstPlaceOnAManagedScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, expected);
    ManagedRun run(QList<QRect>{QRect(QPoint(), screen)});
    const QByteArray failure = run.start();
    QVERIFY2(failure.isEmpty(), failure.constData());
    XDisplay &display = *run.display;
    const QMargins &frame = run.frame;
    if (expected.width() == 0)
        expected.setWidth(screen.width() - frame.left() - frame.right());
    if (expected.height() == 0)
        expected.setHeight(screen.height() - frame.top() - frame.bottom());
    TRY_COMPARE_WITHIN(display.geometry(run.window).size(), expected, startTimeoutMs);
    // The window with its frame, as the screen shows it.
    const QRect outer = display.geometry(run.window).marginsAdded(frame);
    QVERIFY2(placedAlong(outer.x(), outer.width(), screen.width()), run.seen().constData());
    QVERIFY2(placedAlong(outer.y(), outer.height(), screen.height()), run.seen().constData());
    // The user cannot shrink the window below its minimum, nor below what the screen holds.
    const QSize room = screen.shrunkBy(frame);
    TRY_COMPARE(display.sizeHints(run.window).minimum, QSize(1050, 700).boundedTo(room));

    display.requestClose(run.window);
    QVERIFY2(run.program->waitForFinished(startTimeoutMs), run.program->tail().constData());
    QCOMPARE(run.program->exitCode(), 0);
}

// Two monitors side by side, neither of which holds the window at its minimum with the frame: it
// opens on the larger one. Moved onto the other, and back, its minimum follows each monitor, and
// it changes size only where the monitor would not hold it otherwise.
void TestHostStartUp::minimumFollowsTheMonitor()
{
    const QRect wide(0, 0, 1280, 720);
    const QRect projector(1280, 0, 1024, 768);
    ManagedRun run(QList<QRect>{wide, projector});
    const QByteArray failure = run.start();
    QVERIFY2(failure.isEmpty(), failure.constData());
    XDisplay &display = *run.display;
    const xcb_window_t window = run.window;
    const QMargins &frame = run.frame;
    // What each monitor holds with the frame around the window.
    const QSize wideRoom = wide.size().shrunkBy(frame);
    const QSize projectorRoom = projector.size().shrunkBy(frame);

    TRY_COMPARE_WITHIN(display.geometry(window).size(), QSize(1100, wideRoom.height()), startTimeoutMs);
    QVERIFY2(wide.contains(display.geometry(window).marginsAdded(frame)), run.seen().constData());
    TRY_COMPARE(display.sizeHints(window).minimum, QSize(1050, wideRoom.height()));

    // Onto the projector: narrower than the window, and high enough for the minimum height.
    display.moveTo(window, projector.topLeft() + QPoint(frame.left() + 40, frame.top() + 10));
    TRY_COMPARE(display.sizeHints(window).minimum, QSize(projectorRoom.width(), 700));
    TRY_COMPARE(display.geometry(window).size(), QSize(projectorRoom.width(), 700));
    QVERIFY2(projector.contains(display.geometry(window).marginsAdded(frame)), run.seen().constData());
    // Its place along the side it kept is the one it was moved to.
    QCOMPARE(display.geometry(window).y(), projector.y() + frame.top() + 10);

    // Back onto the wide monitor, where it fits across but is too high.
    display.moveTo(window, wide.topLeft() + QPoint(frame.left() + 60, frame.top()));
    TRY_COMPARE(display.sizeHints(window).minimum, QSize(1050, wideRoom.height()));
    TRY_COMPARE(display.geometry(window).size(), QSize(1050, wideRoom.height()));
    QVERIFY2(wide.contains(display.geometry(window).marginsAdded(frame)), run.seen().constData());
    QCOMPARE(display.geometry(window).x(), wide.x() + frame.left() + 60);

    // Moved within the monitor, the window stays as it is.
    display.moveTo(window, wide.topLeft() + QPoint(frame.left() + 100, frame.top()));
    TRY_COMPARE(display.geometry(window).topLeft(), wide.topLeft() + QPoint(frame.left() + 100, frame.top()));
    QCOMPARE(display.geometry(window).size(), QSize(1050, wideRoom.height()));

    display.requestClose(window);
    QVERIFY2(run.program->waitForFinished(startTimeoutMs), run.program->tail().constData());
    QCOMPARE(run.program->exitCode(), 0);
}

// `cmake --install` into a fresh prefix whose path needs quoting. The desktop entry passes the
// desktop's own check and names the installed program; the icon theme holds the window's icon in
// every size; the installed command, started from elsewhere, runs the program from the prefix
// (data/ beside it, not the build's) and shows the window the entry announces.
void TestHostStartUp::installedProgramStartsFromItsDesktopEntry()
{
    QTemporaryDir root;
    const QString prefix = root.filePath(QStringLiteral("school's $apps `for` \"room 2\""));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(VELORAN_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    QVERIFY(install.waitForFinished(startTimeoutMs));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());

    const QString entryFile = prefix + QStringLiteral("/share/applications/veloran.desktop");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {entryFile});
    QVERIFY2(validate.waitForFinished(startTimeoutMs), "desktop-file-validate is needed (scripts/install-deps)");
    const QByteArray verdict = validate.readAll();
    QVERIFY2(validate.exitCode() == 0 && verdict.isEmpty(), verdict.constData());
    const QHash<QString, QString> entry = desktopEntry(entryFile);
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Veloran"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("veloran"));
    QVERIFY(entry.value(QStringLiteral("Categories")).split(QLatin1Char(';')).contains(QStringLiteral("Education")));
    const QString program = prefix + QStringLiteral("/lib/veloran/Veloran");
    QCOMPARE(execProgram(entry.value(QStringLiteral("Exec"))), program);

    // The icon theme's pictures are the window's icon, size for size (as drawn: the colour of a
    // wholly transparent pixel does not count).
    QImageReader windowIcon(QStringLiteral(VELORAN_WINDOW_ICON));
    QList<int> sizes;
    do {
        const QImage picture = windowIcon.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!picture.isNull());
        const int size = picture.width();
        sizes.append(size);
        const QImage themed(prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/veloran.png").arg(size));
        QVERIFY2(
            themed.convertToFormat(QImage::Format_ARGB32_Premultiplied) == picture, qPrintable(QString::number(size)));
    } while (windowIcon.jumpToNextImage());
    QCOMPARE(sizes.size(), 9);

    QTemporaryDir elsewhere;
    ProgramRunner::Options options;
    options.executable = prefix + QStringLiteral("/bin/Veloran");
    options.workingDirectory = elsewhere.path();
    ProgramRunner veloran(options);
    std::optional<xcb_window_t> window;
    TRY_VERIFY_WITHIN((window = _display.veloranWindow()).has_value(), startTimeoutMs);
    QCOMPARE(_display.windowClass(*window), entry.value(QStringLiteral("StartupWMClass")).toUtf8());
    const QByteArray mapped = readAll(QStringLiteral("/proc/%1/maps").arg(veloran.pid()));
    QVERIFY2(mapped.contains(QFileInfo(program).dir().filePath(QStringLiteral("data/app.so")).toUtf8()),
        "the installed program runs another data/app.so");

    _display.requestClose(*window);
    QVERIFY2(veloran.waitForFinished(startTimeoutMs), veloran.tail().constData());
    QCOMPARE(veloran.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    ReadOnlyFolder::enterOwnMountNamespace();
    QCoreApplication app(argc, argv);
    TestHostStartUp test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_host_start_up.moc"
