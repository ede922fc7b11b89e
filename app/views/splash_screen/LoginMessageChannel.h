#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

// The application's named channel on which a host program may hand over a sign-in: the calls
// "checkUserLogin" and "checkUserPostLogin", each with "token" and "userId". The handler stays
// for the process; installing it again replaces it. This platform's host serves no such channel,
// so no call arrives here from outside the process.
class LoginMessageChannel
{
public:
    static constexpr const char *channelName = "veloran/login";

    using Handler = std::function<void(const QString &method, const QVariantMap &arguments)>;

    static LoginMessageChannel *instance();

    void setMethodCallHandler(Handler handler) { _handler = std::move(handler); }
    bool hasHandler() const { return bool(_handler); }
    // What a host serving the channel calls; without a handler the call is dropped.
    void deliver(const QString &method, const QVariantMap &arguments) const;

private:
    LoginMessageChannel() = default;

    Handler _handler;
};
