/*
 * Gets a TLS identity from PEM files on disk. create() has a script write them and then reads them
 * through load(), which the build's ready-made identity uses directly. A failure at either step
 * comes back as nullopt, so a returned identity has all three parts.
 */
#include "CloudTestPki.h"

#include "network_call/HttpClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
// An unreadable file gives empty bytes, from which Qt makes a null certificate or key; load()
// turns that into nullopt.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
} // namespace

std::optional<CloudTestPki> CloudTestPki::create(
    const QString &directory, const QString &host, const QString &authorityDirectory)
{
    QStringList arguments{directory, host};
    if (!authorityDirectory.isEmpty())
        arguments.append(authorityDirectory);
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(VELORAN_CLOUD_TEST_PKI_SCRIPT), arguments);
    // The wait also fails when the script could not be started.
    if (!script.waitForFinished(30'000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        return std::nullopt;
    return load(directory, authorityDirectory);
}

std::optional<CloudTestPki> CloudTestPki::load(const QString &directory, const QString &authorityDirectory)
{
    const QDir dir(directory);
    const QDir authorityDir(authorityDirectory.isEmpty() ? directory : authorityDirectory);
    // The key is read as an elliptic-curve key; one of another kind comes out null and is refused.
    CloudTestPki pki{QSslCertificate(readFile(authorityDir.filePath(QStringLiteral("ca.pem")))),
        QSslCertificate(readFile(dir.filePath(QStringLiteral("server.pem")))),
        QSslKey(readFile(dir.filePath(QStringLiteral("server.key"))), QSsl::Ec)};
    if (pki.authority.isNull() || pki.serverCertificate.isNull() || pki.serverKey.isNull())
        return std::nullopt;
    return pki;
}

std::optional<CloudTestPki> CloudTestPki::createTrusted(const QString &host)
{
    // The host is part of the directory name, so identities for different hosts do not overwrite
    // each other.
    std::optional<CloudTestPki> pki = create(QDir::home().filePath(QStringLiteral("pki-") + host), host);
    if (pki)
        HttpClient::instance()->addTrustedCertificates({pki->authority});
    return pki;
}

std::optional<CloudTestPki> CloudTestPki::ofBuild()
{
    return load(buildDirectory());
}

QString CloudTestPki::buildDirectory()
{
    return QStringLiteral(VELORAN_CLOUD_TEST_PKI_DIR);
}
