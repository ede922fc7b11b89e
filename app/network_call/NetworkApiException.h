#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failed cloud request, with the message text that callers show or log.
class NetworkApiException : public std::exception
{
public:
    explicit NetworkApiException(QString message) : _message(std::move(message)), _utf8(_message.toUtf8()) { }

    const QString &message() const { return _message; }
    const char *what() const noexcept override { return _utf8.constData(); }

    // The text of any failure: a cloud failure's message, or what another exception says.
    static QString textOf(const std::exception &error)
    {
        if (const auto *cloud = dynamic_cast<const NetworkApiException *>(&error))
            return cloud->message();
        return QString::fromUtf8(error.what());
    }

private:
    QString _message;
    QByteArray _utf8;
};
