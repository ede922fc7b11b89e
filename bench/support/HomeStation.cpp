#include "HomeStation.h"

#include <QHostAddress>

const QByteArray HomeStation::mics = R"({"micinfo":[{"id":5,"type":"teacher","state":"active","fwversion":"2.10"},)"
                                     R"({"id":9,"type":"student","state":"active","fwversion":"1.40"}]})";
const QByteArray HomeStation::options = R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}}}}})";
const QByteArray HomeStation::buttons
    = R"({"mictypes":[{"buttons":[{"type":"up","events":[{"modifier":"short","name":"Volume up"}]}]}]})";

HomeStation::HomeStation(const QString &address) : udp(QHostAddress(address)), http(address)
{
    udp.script("#AUD1[];", {{"AUD1 M0 0 55"}});
    udp.script("#OPT1[P1];", {{"#OPT1 P1 1"}});
    udp.script("#OPT2[P1];", {{"#OPT2 P1 0"}});
    http.answer(QStringLiteral("/wms/mics"), FakeBaseStationHttp::json(mics));
    http.answer(QStringLiteral("/wms/options"), FakeBaseStationHttp::json(options));
    http.answer(QStringLiteral("/wms/mics/buttons"), FakeBaseStationHttp::json(buttons));
    http.answer(QStringLiteral("/bluetooth"), FakeBaseStationHttp::json(R"({"pairstate":"notpaired"})"));
    http.answer(QStringLiteral("/scripts/sableth.cgi"), FakeBaseStationHttp::text("var sablethMode = 1;"));
}
