#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

ProgramRun::ProgramRun(const QString &executable, const QJsonObject &preferences, const QString &logName)
    : _logName(logName)
{
    const QString data = _home.filePath(QStringLiteral(".local/share"));
    const QString runtime = _home.filePath(QStringLiteral("run"));
    QDir().mkpath(data + QStringLiteral("/Veloran"));
    QDir().mkpath(_home.filePath(QStringLiteral("Documents")));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(data + QStringLiteral("/Veloran/shared_preferences.json"));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(preferences).toJson());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), _home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), _home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), _home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    _process.setProcessEnvironment(environment);
    QObject::connect(
        &_process, &QProcess::readyReadStandardOutput, [this] { _stdout += _process.readAllStandardOutput(); });
    QObject::connect(
        &_process, &QProcess::readyReadStandardError, [this] { _stderr += _process.readAllStandardError(); });
    _process.start(executable, {});
}

ProgramRun::~ProgramRun()
{
    _process.terminate();
    if (!_process.waitForFinished(10000))
        _process.kill();
    _process.waitForFinished(5000);
    const QString folder = qEnvironmentVariable("VELORAN_TEST_SHOTS");
    QFile log(QDir(folder).filePath(_logName));
    if (!folder.isEmpty() && QDir().mkpath(folder) && log.open(QIODevice::WriteOnly))
        log.write(_stdout + "\n--- standard error ---\n" + _stderr);
}

bool ProgramRun::waitForStarted(int timeoutMs)
{
    return _process.waitForStarted(timeoutMs);
}

bool ProgramRun::logged(const QString &text) const
{
    return QString::fromUtf8(_stdout + _stderr).contains(text);
}

bool ProgramRun::hasSanitizerReport() const
{
    for (const char *marker : {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:"})
        if (_stderr.contains(marker))
            return true;
    return false;
}
