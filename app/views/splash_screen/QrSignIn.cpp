/*
 * Fetches a QR picture for a device, then asks the cloud repeatedly whether the sign-in behind it
 * is complete. generateQrCode runs the first check; an empty answer arms the single-shot timer,
 * whose timeout runs the next check with the stored device id. A filled answer yields credentials
 * from its address, which SessionRefresh uses to renew the token before signedIn is emitted. A
 * failed request, a short address or a missing token is logged and does not arm the timer.
 */
#include "views/splash_screen/QrSignIn.h"

#include "network_call/CloudAccountApi.h"
#include "network_call/NetworkApiException.h"
#include "utilities/AppLog.h"
#include "utilities/FutureSteps.h"
#include "utilities/GetIpAddressFromTextfeild.h"
#include "view_models/session/SessionRefresh.h"
#include "views/splash_screen/SplashScreenTimings.h"

#include <QStringList>
#include <QUrl>

namespace {
// Cuts out the first occurrence of the prefix and keeps the rest: "userName_anna" gives "anna",
// while a segment without the prefix comes back unchanged.
QString afterFirst(QString segment, const QString &prefix)
{
    const qsizetype at = segment.indexOf(prefix);
    if (at >= 0)
        segment.remove(at, prefix.size());
    return segment;
}
} // namespace

QrSignIn::QrSignIn(QObject *parent) : QObject(parent)
{
    // The timer is armed anew after an empty answer, so a slow request does not overlap with the
    // next timed poll.
    _qrRetryTimer.setSingleShot(true);
    _qrRetryTimer.setTimerType(Qt::PreciseTimer);
    _qrRetryTimer.setInterval(SplashScreenTimings::current().qrPollMs);
    connect(&_qrRetryTimer, &QTimer::timeout, this, [this] { checkIfLoginWithQrCode(_deviceId); });
}

QByteArray QrSignIn::decodeQrImage(const QString &qrValue)
{
    // Without a comma lastIndexOf gives -1, so mid starts at 0 and the whole text is decoded.
    const QString base64 = qrValue.mid(qrValue.lastIndexOf(QLatin1Char(',')) + 1);
    return QByteArray::fromBase64(base64.toLatin1());
}

std::optional<QrSignIn::Credentials> QrSignIn::extractCredentials(const QString &address)
{
    // Empty parts are skipped, so the leading slash does not count:
    // "/login/userName_anna/password_x1" gives three segments, and indexes 1 and 2 are used.
    const QStringList segments = QUrl(address).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.size() < 3)
        return std::nullopt;
    return Credentials{afterFirst(segments.at(1), QStringLiteral("userName_")),
        afterFirst(segments.at(2), QStringLiteral("password_"))};
}

void QrSignIn::generateQrCode(const QString &deviceId)
{
    FutureSteps::then(
        CloudAccountApi(_api).generateQr(deviceId), this,
        [this, deviceId](const GenerateQrCOde &code) {
            AppLog::print(QStringLiteral("deviceId ----> ") + deviceId);
            _qrImage = decodeQrImage(code.qrValue.value_or(QString()));
            _signInUrl = code.signInURL.value_or(QString());
            emit qrImageChanged();
            checkIfLoginWithQrCode(deviceId);
        },
        [](const std::exception &error) {
            AppLog::print(QStringLiteral("Error in Generate QR code: ") + NetworkApiException::textOf(error)
                + QStringLiteral(", "));
        });
}

void QrSignIn::checkIfLoginWithQrCode(const QString &deviceId)
{
    FutureSteps::then(
        CloudAccountApi(_api).checkIfLoggedInWithQr(deviceId), this,
        [this, deviceId](const std::optional<CheckIfLoginWithQrCode> &check) {
            if (!check) {
                AppLog::print(QStringLiteral("Login not completed, retrying..."));
                _startQrLoginRetry(deviceId);
                return;
            }
            std::optional<Credentials> credentials = extractCredentials(check->signInURL.value_or(QString()));
            if (!credentials) {
                pollFailed(QStringLiteral("The sign-in address has too few path segments"));
                return;
            }
            const int accountId = check->accountID.value_or(0);
            // The inner step captures only the account id, so it holds no copy of the credentials.
            FutureSteps::after(SessionRefresh(_api).renewToken(this, credentials->userName, credentials->password),
                this, [this, accountId](const QFuture<bool> &renewed) {
                    if (!renewed.result()) {
                        pollFailed(QStringLiteral("No new token arrived"));
                        return;
                    }
                    _cancelQrLoginTimer();
                    emit signedIn(GetIpAddressFromTextfeild::token(), accountId);
                });
        },
        [this](const std::exception &error) { pollFailed(NetworkApiException::textOf(error)); });
}

void QrSignIn::pollFailed(const QString &error)
{
    AppLog::print(QStringLiteral("Error in checkIfLoginWithQrCode: ") + error + QStringLiteral(", "));
}

void QrSignIn::_startQrLoginRetry(const QString &deviceId)
{
    _cancelQrLoginTimer();
    // Stored before the start, because the timeout handler reads this member.
    _deviceId = deviceId;
    _qrRetryTimer.start();
}

void QrSignIn::_cancelQrLoginTimer()
{
    _qrRetryTimer.stop();
}
