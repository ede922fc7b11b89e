#pragma once

#include "network_call/NetworkApiService.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

// The QR sign-in: a QR picture from the cloud for this device, then a poll every 5 s (after
// each answer) until the user has signed in with a phone. The poll's answer carries a sign-in
// address whose path holds a user name and a password; they go into one token request and are
// dropped at once, never kept or logged. Only a new, non-empty token completes the sign-in.
class QrSignIn : public QObject
{
    Q_OBJECT

public:
    struct Credentials
    {
        QString userName;
        QString password;
    };

    explicit QrSignIn(QObject *parent = nullptr);

    void setCloudApi(NetworkApiService api) { _api = std::move(api); }

    // The decoded QR picture; none until an answer came.
    std::optional<QByteArray> qrImage() const { return _qrImage; }
    QString signInUrl() const { return _signInUrl; }
    bool isPolling() const { return _qrRetryTimer.isActive(); }

    void generateQrCode(const QString &deviceId);
    void checkIfLoginWithQrCode(const QString &deviceId);
    void _startQrLoginRetry(const QString &deviceId);
    void _cancelQrLoginTimer();

    // The user name from the address's second path segment (after "userName_"), the password
    // from its third (after "password_"); none with fewer than three segments.
    static std::optional<Credentials> extractCredentials(const QString &address);
    // The Base64 text after the data URL's last ",".
    static QByteArray decodeQrImage(const QString &qrValue);

signals:
    void qrImageChanged();
    // The phone sign-in is complete: the session token is the new one.
    void signedIn(const QString &token, int accountId);

private:
    void pollFailed(const QString &error);

    NetworkApiService _api;
    std::optional<QByteArray> _qrImage;
    QString _signInUrl;
    QString _deviceId;
    QTimer _qrRetryTimer;
};
