#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

// Whether a certificate chain that the web engine refused verifies against one more authority
// (a school's own, or its TLS-inspecting proxy's) for the host it was presented for.
namespace CertificateTrust {
bool verifiesAgainst(
    const QList<QSslCertificate> &chain, const QList<QSslCertificate> &authorities, const QString &host);
} // namespace CertificateTrust
