#include "CertificateTrust.h"

#include <QSslConfiguration>

bool CertificateTrust::verifiesAgainst(
    const QList<QSslCertificate> &chain, const QList<QSslCertificate> &authorities, const QString &host)
{
    if (chain.isEmpty() || authorities.isEmpty() || host.isEmpty())
        return false;
    // QSslCertificate::verify() trusts the default configuration's authorities: for the one check
    // they are just the given ones, and they are put back at once.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    QSslConfiguration only = saved;
    only.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(only);
    const bool verified = QSslCertificate::verify(chain, host).isEmpty();
    QSslConfiguration::setDefaultConfiguration(saved);
    return verified;
}
