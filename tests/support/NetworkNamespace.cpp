/*
 * Builds and alters a private network by running ip and writing kernel settings. enter() comes
 * first: the other functions act on whatever namespace the process is in and need the link it
 * made.
 */
#include "NetworkNamespace.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
bool ip(const QStringList &arguments)
{
    // Blocks until the command ends; one that cannot start counts as failed too, since its result
    // is negative.
    return QProcess::execute(QStringLiteral("ip"), arguments) == 0;
}

// Without IPv6 the interfaces carry only the addresses given here: no link-local address keeps
// a link "with an address" when its IPv4 address is taken away.
bool disableIpv6(const char *interface)
{
    QFile setting(QStringLiteral("/proc/sys/net/ipv6/conf/%1/disable_ipv6").arg(QLatin1String(interface)));
    // A missing setting counts as done, as on a kernel without IPv6.
    return !setting.exists() || (setting.open(QIODevice::WriteOnly) && setting.write("1") == 1);
}
} // namespace

QString NetworkNamespace::enter()
{
    if (::geteuid() != 0)
        return QStringLiteral("a network namespace needs root (id -u is %1)").arg(::geteuid());
    if (::unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("unshare(CLONE_NEWNET) failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    const QString link = QString::fromLatin1(wiredLink);
    // The first failure stops the chain. "default" is set before the pair is made because new
    // interfaces take their setting from it, and the pair comes up last, with IPv6 already off.
    if (!ip({"link", "set", "lo", "up"}) || !disableIpv6("all") || !disableIpv6("default")
        || !ip({"link", "add", link, "type", "veth", "peer", "name", "wired1"}) || !disableIpv6(wiredLink)
        || !disableIpv6("wired1") || !ip({"addr", "add", QString::fromLatin1(wiredAddress), "dev", link})
        || !ip({"link", "set", "wired1", "up"}) || !ip({"link", "set", link, "up"}))
        return QStringLiteral("the namespace's links could not be set up with ip(8)");
    return {};
}

bool NetworkNamespace::setWiredLinkUp(bool up)
{
    return ip({"link", "set", QString::fromLatin1(wiredLink), up ? "up" : "down"});
}

bool NetworkNamespace::setWiredAddress(bool present)
{
    return ip(
        {"addr", present ? "add" : "del", QString::fromLatin1(wiredAddress), "dev", QString::fromLatin1(wiredLink)});
}

bool NetworkNamespace::restoreWired()
{
    // "replace" succeeds whether or not the address is there, where "add" would fail on one
    // already present.
    return setWiredLinkUp(true)
        && ip({"addr", "replace", QString::fromLatin1(wiredAddress), "dev", QString::fromLatin1(wiredLink)});
}
