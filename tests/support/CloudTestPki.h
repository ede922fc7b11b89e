#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

#include <optional>

// The fake cloud's TLS identity: a certificate authority and a server certificate for the
// fake's address, signed by it. Tests trust the authority only through their own configuration.
struct CloudTestPki
{
    QSslCertificate authority;
    QSslCertificate serverCertificate;
    QSslKey serverKey;

    // Makes a fresh authority and a server certificate for `host` in `directory`; with
    // `authorityDirectory` the authority kept there signs instead.
    static std::optional<CloudTestPki> create(
        const QString &directory, const QString &host, const QString &authorityDirectory = QString());
    static std::optional<CloudTestPki> load(const QString &directory, const QString &authorityDirectory = QString());
    // A fresh identity for a fake cloud at `host`, made in the test's home; this process's HTTP
    // client trusts its authority from then on, as the program trusts the build's.
    static std::optional<CloudTestPki> createTrusted(const QString &host);
    // The build's identity (below), which the real program trusts.
    static std::optional<CloudTestPki> ofBuild();

    // Made by the build for the end-to-end fake cloud (the compiled cloud API host); the test
    // build's trusted-authority setting names its ca.pem.
    static QString buildDirectory();
};
