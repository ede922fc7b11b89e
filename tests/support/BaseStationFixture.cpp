/*
 * Binds both fake sides to one address and clears them with the log.
 */
#include "BaseStationFixture.h"

#include <QHostAddress>

BaseStationFixture::BaseStationFixture(const QString &address) : _udp(QHostAddress(address)), _http(address) { }

void BaseStationFixture::clear()
{
    _udp.clear();
    _http.clear();
    _log.clear();
}
