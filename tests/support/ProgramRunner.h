#pragma once

#include "ProgramHome.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// One run of the real program for a program-level test, started at construction on the xcb
// platform of the test's X server: in a home of its own whose preferences file holds the values
// given, or in the test's own home where the test's own classes made the program's files. Both
// outputs are kept; when the run ends they are saved in the folder named by VELORAN_TEST_SHOTS,
// and their end goes to the test's log when the test has failed.
// Every wait runs the event loop, so the fakes in the test's process go on answering.
class ProgramRunner
{
public:
    static constexpr int startTimeoutMs = 60'000;

    struct Options
    {
        // Plain values (a string, a bool or a number), stored with the types the preferences store
        // gives them.
        QJsonObject preferences;
        // Variables set in the program's environment over the home's, and ones taken out of it.
        QHash<QString, QString> environment;
        QStringList unsetEnvironment;
        QString workingDirectory;
        // The build's program when empty.
        QString executable;
        // The test's own home (each test has one of its own) in place of a fresh one; the
        // preferences are then the test's to write.
        bool inTestHome = false;
        // The name its output is saved under; "veloran-<pid>.log" when empty.
        QString logName;
        // A limit on the size of every file the program writes (RLIMIT_FSIZE, as `ulimit -f` or
        // `prlimit --fsize` set it), with the limit's signal at its default; none when negative.
        qint64 fileSizeLimit = -1;
    };

    explicit ProgramRunner(const Options &options);
    // A run in a fresh home with these preferences.
    explicit ProgramRunner(const QJsonObject &preferences = {});
    ~ProgramRunner();

    ProgramRunner(const ProgramRunner &) = delete;
    ProgramRunner &operator=(const ProgramRunner &) = delete;

    // A signed-in teacher's session in "Room 204", whose base station is at the address and of
    // that model, as plain values; a test changes or adds what it needs. The token is in the
    // clear, as written before protection existed: the program seals it at its start.
    static QJsonObject signedInSession(const QString &address, const QString &model);

    qint64 pid() const { return _pid; }
    bool isRunning() const { return _process.state() != QProcess::NotRunning; }
    bool waitForStarted(int timeoutMs = startTimeoutMs);
    // Waits for the program to end by itself.
    bool waitForFinished(int timeoutMs = startTimeoutMs);
    // Asks the program to end, and kills it when it has not after a while.
    void stop();
    // Ends the program at once, as a crash would: it gets no chance to tidy up.
    void kill() { _process.kill(); }
    QProcess::ExitStatus exitStatus() const { return _process.exitStatus(); }
    int exitCode() const { return _process.exitCode(); }

    QByteArray standardOutput() const { return _stdout; }
    QByteArray standardError() const { return _stderr; }
    QByteArray output() const { return _stdout + _stderr; }
    // Whether standard output holds the line, whole.
    bool printed(const QString &line) const;
    // Whether either output holds the text.
    bool logged(const QString &text) const;
    bool waitForPrinted(const QString &line, int timeoutMs = startTimeoutMs) const;
    bool waitForLogged(const QString &text, int timeoutMs = startTimeoutMs) const;
    // The end of both outputs, for failure messages.
    QByteArray tail(qsizetype bytes = 4000) const { return output().right(bytes); }
    // A report of the address, leak or undefined-behaviour sanitizer on standard error.
    bool hasSanitizerReport() const;

    // The program's preferences file in its own home; empty in the test's home.
    QString preferencesFile() const;
    // The program's own home; empty in the test's home.
    QString homeFolder() const;

private:
    void readOutput();

    std::unique_ptr<ProgramHome> _home;
    QProcess _process;
    qint64 _pid = 0;
    QByteArray _stdout;
    QByteArray _stderr;
    QString _logName;
};
