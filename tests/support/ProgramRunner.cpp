/*
 * Prepares a home and an environment, starts the program in them and follows it through its
 * output. Signals from the process lead to readOutput(), which fills two buffers; printed() and
 * logged() search those buffers, and the waiting methods repeat the search until it succeeds or
 * time runs out. Destruction stops the program first, then reports and saves what the buffers
 * hold.
 */
#include "ProgramRunner.h"
#include "TestTimeouts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {
// The preferences store's form of each entry: {"type", "value"}.
QJsonObject typed(const QJsonObject &values)
{
    QJsonObject entries;
    for (auto it = values.begin(); it != values.end(); ++it) {
        const QJsonValue value = *it;
        // Any number without a fraction becomes an int, however it was written: 20.0 is stored as
        // "int", 2.5 as "double", because toInteger() gives 0 for a value that is not whole.
        QString type = QStringLiteral("string");
        if (value.isBool())
            type = QStringLiteral("bool");
        else if (value.isDouble())
            type = value.toDouble() == double(value.toInteger()) ? QStringLiteral("int") : QStringLiteral("double");
        entries.insert(it.key(), QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("value"), value}});
    }
    return entries;
}

ProgramRunner::Options withPreferences(const QJsonObject &preferences)
{
    // Lets the shorter constructor delegate to the one that takes Options, with all else at its
    // default.
    ProgramRunner::Options options;
    options.preferences = preferences;
    return options;
}
} // namespace

ProgramRunner::ProgramRunner(const Options &options) : _logName(options.logName)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (options.inTestHome) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        _home = std::make_unique<ProgramHome>();
        // With no preferences given no file is written, so the program starts as on a first run.
        if (!options.preferences.isEmpty())
            _home->writePreferences(typed(options.preferences));
        environment = _home->environment();
    }
    // The test's variables go in after the home's, so they win over HOME and the like; removal
    // comes last and wins over both.
    for (auto it = options.environment.cbegin(); it != options.environment.cend(); ++it)
        environment.insert(it.key(), it.value());
    for (const QString &name : options.unsetEnvironment)
        environment.remove(name);
    _process.setProcessEnvironment(environment);
    if (!options.workingDirectory.isEmpty())
        _process.setWorkingDirectory(options.workingDirectory);
    if (options.fileSizeLimit >= 0) {
        // In the child, between fork and exec: the test's own process may ignore the signal.
        _process.setChildProcessModifier([limit = rlim_t(options.fileSizeLimit)] {
            // An ignored signal stays ignored across exec, so the default has to be restored
            // before the program starts.
            std::signal(SIGXFSZ, SIG_DFL);
            // The current limits are read first so that the hard limit is kept and just the soft
            // one changes.
            rlimit fileSize{};
            ::getrlimit(RLIMIT_FSIZE, &fileSize);
            fileSize.rlim_cur = limit;
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        });
    }
    // Both signals lead to the same reader, connected before start() so that early output is not
    // missed.
    QObject::connect(&_process, &QProcess::readyReadStandardOutput, [this] { readOutput(); });
    QObject::connect(&_process, &QProcess::readyReadStandardError, [this] { readOutput(); });
    _process.start(options.executable.isEmpty() ? QStringLiteral(VELORAN_EXECUTABLE) : options.executable, {});
    // Kept now because QProcess reports 0 once the program has ended, while the log's name still
    // needs the number.
    _pid = _process.processId();
}

ProgramRunner::ProgramRunner(const QJsonObject &preferences) : ProgramRunner(withPreferences(preferences)) { }

ProgramRunner::~ProgramRunner()
{
    // Stopping comes first: it reads the last output, which the warning and the saved log below
    // both use.
    stop();
    if (QTest::currentTestFailed())
        qWarning("The program's last output:\n%s", tail().constData());
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    const QString name = _logName.isEmpty() ? QStringLiteral("veloran-%1.log").arg(_pid) : _logName;
    QFile log(QDir(folder).filePath(name));
    if (log.open(QIODevice::WriteOnly))
        log.write(_stdout + "\n--- standard error ---\n" + _stderr);
}

QJsonObject ProgramRunner::signedInSession(const QString &address, const QString &model)
{
    // The expiry is counted from the moment of the call, so the session is 20 days from its end
    // whenever the test runs.
    return {
        {"token", "e2e-token"},
        {"userId", "4417"},
        {"email", "alvarez@school.example"},
        {"name", "Ms. Alvarez"},
        {"roomName", "Room 204"},
        {"ipAddress", address},
        {"audioDevice", model},
        {"tokenExpireTime", QDateTime::currentDateTime().addDays(20).toString(Qt::ISODateWithMs)},
    };
}

bool ProgramRunner::waitForStarted(int timeoutMs)
{
    // A failed start goes from Starting to NotRunning, which ends the wait early; isRunning() then
    // turns that into false. A program that has already ended gives false as well.
    return TestTimeouts::waitFor([this] { return _process.state() != QProcess::Starting; }, timeoutMs) && isRunning();
}

bool ProgramRunner::waitForFinished(int timeoutMs)
{
    const bool ended = TestTimeouts::waitFor([this] { return !isRunning(); }, timeoutMs);
    // Takes in what is still buffered in the process object, so that a test can search the full
    // output right after the wait.
    readOutput();
    return ended;
}

void ProgramRunner::stop()
{
    if (!isRunning())
        return;
    // A polite request first, which lets the program tidy up; the kill follows after 10 seconds
    // without an end.
    _process.terminate();
    if (!waitForFinished(10'000)) {
        _process.kill();
        waitForFinished(5'000);
    }
}

void ProgramRunner::readOutput()
{
    // Reading empties the process's own buffer, so calling this from several places adds no byte
    // twice.
    _stdout += _process.readAllStandardOutput();
    _stderr += _process.readAllStandardError();
}

bool ProgramRunner::printed(const QString &line) const
{
    // The comparison is with whole lines: "ready" does not match "ready now". Text after the last
    // line break counts as a line too, even while the rest of it is still to come.
    return QString::fromUtf8(_stdout).split(u'\n').contains(line);
}

bool ProgramRunner::logged(const QString &text) const
{
    return QString::fromUtf8(output()).contains(text);
}

bool ProgramRunner::waitForPrinted(const QString &line, int timeoutMs) const
{
    // The whole output is searched in each round, so a line printed before the call counts and the
    // wait ends at once. To await a second occurrence a test has to count for itself.
    return TestTimeouts::waitFor([&] { return printed(line); }, timeoutMs);
}

bool ProgramRunner::waitForLogged(const QString &text, int timeoutMs) const
{
    return TestTimeouts::waitFor([&] { return logged(text); }, timeoutMs);
}

bool ProgramRunner::hasSanitizerReport() const
{
    // Plain text markers are enough here, as each report names its sanitizer; "runtime error:" is
    // how the undefined-behaviour one words a single finding.
    for (const char *marker : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (_stderr.contains(marker))
            return true;
    return false;
}

QString ProgramRunner::preferencesFile() const
{
    return _home ? _home->preferencesFile() : QString();
}

QString ProgramRunner::homeFolder() const
{
    return _home ? _home->path() : QString();
}
