/*
 * Notices a change of the system's time zone and passes it on to ICU. A cheap fingerprint of the
 * setting is compared with the last one seen; only a difference leads to detection, and only a
 * different zone replaces ICU's default.
 */
#include "utilities/HostTimeZone.h"

#include <QDateTime>

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
#ifndef _WIN32
constexpr char zoneSetting[] = "/etc/localtime";

void appendIdentity(QByteArray &print, const struct stat &info)
{
    print += QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino)) + ':'
        + QByteArray::number(qint64(info.st_size)) + ':' + QByteArray::number(qint64(info.st_mtim.tv_sec)) + '.'
        + QByteArray::number(qint64(info.st_mtim.tv_nsec)) + ';';
}
#endif
} // namespace

QByteArray HostTimeZone::settingFingerprint()
{
#ifndef _WIN32
    QByteArray print;
    struct stat info = {};
    if (::lstat(zoneSetting, &info) != 0)
        return print;
    appendIdentity(print, info);
    // The link and the file behind it are both recorded, so redirecting the link and replacing the
    // zone file in place each change the fingerprint.
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        const ssize_t length = ::readlink(zoneSetting, target, sizeof target);
        // readlink writes no terminating zero, so the length bounds the text.
        if (length > 0)
            print += QByteArray(target, qsizetype(length)) + ';';
        if (::stat(zoneSetting, &info) == 0)
            appendIdentity(print, info);
    }
    return print;
#else
    // The zone lives in the registry here; looking once a minute keeps within the clock's minute.
    return QByteArray::number(QDateTime::currentSecsSinceEpoch() / 60);
#endif
}

bool HostTimeZone::follow()
{
    // The first call takes its baseline here and so normally returns false.
    static QByteArray seen = settingFingerprint();
    const QByteArray now = settingFingerprint();
    if (now == seen)
        return false;
    // Stored before the detection, so one change is examined once, even if no new zone comes of
    // it.
    seen = now;

    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    const std::unique_ptr<icu::TimeZone> current(icu::TimeZone::createDefault());
    if (!host || *host == *current)
        return false;
    // ICU takes ownership of the zone, hence the release.
    icu::TimeZone::adoptDefault(host.release());
    return true;
}
