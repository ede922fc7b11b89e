/*
 * Keeps one process-wide channel, created on first use, and forwards delivered calls directly to
 * the installed handler.
 */
#include "views/splash_screen/LoginMessageChannel.h"

LoginMessageChannel *LoginMessageChannel::instance()
{
    static LoginMessageChannel channel;
    return &channel;
}

void LoginMessageChannel::deliver(const QString &method, const QVariantMap &arguments) const
{
    if (_handler)
        _handler(method, arguments);
}
