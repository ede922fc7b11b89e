// The host's crash records, kept in a log file in the application-data folder.

#include "plugins/crash_reporter/CrashReporterPlugin.h"
#include "support/ChildReport.h"
#include "support/FullFilesystem.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {
// The child side: after one record, the log may grow by less than the next one. Prints one line
// per thing that is not as it must be, then "done".
int recordPastASizeLimit()
{
    using ChildReport::say;
    CrashReporterPlugin reporter;
    if (!reporter.initialise({}))
        say(QStringLiteral("no log"));
    if (!reporter.recordError({QStringLiteral("first error"), QStringLiteral("at: a.qml:1"), {}, {}, true}))
        say(QStringLiteral("the first record was not kept"));
    const QString log = reporter.logFilePath();
    const qint64 before = QFileInfo(log).size();
    FullFilesystem::limitFileSize(before + 40);
    if (reporter.recordError({QStringLiteral("second error ") + QString(200, QLatin1Char('x')), {}, {}, {}, true}))
        say(QStringLiteral("a record cut short looked kept"));
    if (QFileInfo(log).size() != before)
        say(QStringLiteral("the log holds %1 bytes of a record").arg(QFileInfo(log).size() - before));
    if (!reporter.recordError({QStringLiteral("third"), {}, {}, {}, false}))
        say(QStringLiteral("a record that fits was not kept"));
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly) || file.readAll().split('\n').size() != 4)
        say(QStringLiteral("the log is not the first and the third record"));
    say(QStringLiteral("done"));
    return 0;
}
} // namespace

class TestCrashReporterPlugin : public QObject
{
    Q_OBJECT

private slots:
    // A file-size limit (or a full disk) cuts a record short: it is taken back, so the log holds
    // whole records only, and the recording says it failed.
    void recordCutShortIsTakenBack()
    {
        const ChildReport::Outcome child = ChildReport::run({QStringLiteral("--record-past-a-size-limit")});
        QVERIFY(child.finished);
        QCOMPARE(QString::fromUtf8(child.output), QStringLiteral("done\n"));
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Veloran"));
    if (argc == 2 && QByteArray(argv[1]) == "--record-past-a-size-limit")
        return recordPastASizeLimit();
    TestCrashReporterPlugin test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_crash_reporter_plugin.moc"
