// The single-instance guard against a running program in another process: one that answers, one
// that is stopped and so takes the connection but never answers, and the per-user folder it lives
// in when the runtime folder takes no new files.

#include "RuntimeFolder.h"
#include "common/HostTimings.h"
#include "common/SingleInstance.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestTimeouts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The child side: runs the program's part of the guard in the folder given until it is ended.
int holdGuard(const QString &folder)
{
    SingleInstance instance(folder);
    if (instance.claim() != SingleInstance::Role::First)
        return 1;
    QObject::connect(&instance, &SingleInstance::activationRequested, [] {
        std::printf("activated\n");
        std::fflush(stdout);
    });
    std::printf("holding\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

int modeOf(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}
} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void laterStartHearsWhetherTheFirstCameToTheFront();
    void fallbackFolderIsPrivateToTheUser_data();
    void fallbackFolderIsPrivateToTheUser();
    void readOnlyRuntimeFolderGivesTheFallback();
};

void TestSingleInstance::laterStartHearsWhetherTheFirstCameToTheFront()
{
    QTemporaryDir folder;
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold"), folder.path()});
    QVERIFY(holder.waitForReadyRead(TestTimeouts::scaled(20000)));
    QCOMPARE(holder.readLine(), QByteArray("holding\n"));

    // It answers once it has come to the front.
    {
        SingleInstance later(folder.path());
        QCOMPARE(later.claim(), SingleInstance::Role::HandedOver);
        QCOMPARE(later.holderProcess(), holder.processId());
        TRY_VERIFY(holder.canReadLine());
        QCOMPARE(holder.readLine(), QByteArray("activated\n"));
    }

    // Stopped, it still takes the connection, but nothing answers: that is what is said, after
    // the whole wait.
    ::kill(pid_t(holder.processId()), SIGSTOP);
    {
        SingleInstance later(folder.path());
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(later.claim(), SingleInstance::Role::Unanswered);
        QVERIFY(waited.elapsed() >= HostTimings{}.handoverWaitMs);
        QCOMPARE(later.holderProcess(), holder.processId());
    }

    // Going on again, it answers the request that waited.
    ::kill(pid_t(holder.processId()), SIGCONT);
    TRY_VERIFY(holder.canReadLine());
    QCOMPARE(holder.readLine(), QByteArray("activated\n"));
    {
        SingleInstance later(folder.path());
        QCOMPARE(later.claim(), SingleInstance::Role::HandedOver);
    }
    holder.terminate();
    QVERIFY(holder.waitForFinished());
}

void TestSingleInstance::fallbackFolderIsPrivateToTheUser_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("usable");
    QTest::newRow("missing: made") << "missing" << true;
    QTest::newRow("the user's, open to others: made private") << "open" << true;
    QTest::newRow("a link to another folder") << "link" << false;
    QTest::newRow("a file") << "file" << false;
}

void TestSingleInstance::fallbackFolderIsPrivateToTheUser()
{
    QFETCH(QString, before);
    QFETCH(bool, usable);
    QTemporaryDir temporary;
    const QString path = temporary.filePath(QStringLiteral("runtime-test"));
    if (before == QLatin1String("open")) {
        QVERIFY(QDir().mkdir(path));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0755) == 0);
    } else if (before == QLatin1String("link")) {
        QVERIFY(QDir().mkdir(temporary.filePath(QStringLiteral("elsewhere"))));
        QVERIFY(QFile::link(temporary.filePath(QStringLiteral("elsewhere")), path));
    } else if (before == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QString problem;
    const QString folder = RuntimeFolder::privateFallback(path, &problem);
    if (!usable) {
        QVERIFY(folder.isEmpty());
        QVERIFY2(problem.contains(path), qPrintable(problem));
        return;
    }
    QCOMPARE(folder, path);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(modeOf(path), 0700);
}

void TestSingleInstance::readOnlyRuntimeFolderGivesTheFallback()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    QString problem;
    QCOMPARE(RuntimeFolder::forLocks(&problem), runtime);

    // The temporary folder is the test's own, so that the fallback is too.
    QTemporaryDir temporary;
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    {
        ReadOnlyFolder readOnly(runtime);
        if (!readOnly.problem().isEmpty())
            QSKIP(qPrintable(readOnly.problem()));
        const QString fallback = RuntimeFolder::forLocks(&problem);
        QCOMPARE(fallback, RuntimeFolder::fallbackPath());
        QVERIFY(fallback.startsWith(temporary.path() + QStringLiteral("/runtime-")));
        QCOMPARE(modeOf(fallback), 0700);
        // The guard works there.
        SingleInstance instance(fallback);
        QCOMPARE(instance.claim(), SingleInstance::Role::First);
        QVERIFY(QFileInfo::exists(QDir(fallback).filePath(QStringLiteral("Veloran.lock"))));
    }
    qunsetenv("TMPDIR");
}

int main(int argc, char *argv[])
{
    ReadOnlyFolder::enterOwnMountNamespace();
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--hold")
        return holdGuard(QString::fromLocal8Bit(argv[2]));
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
