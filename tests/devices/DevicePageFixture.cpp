/*
 * Loads a fake base station with canned HTTP and UDP replies and builds two microphones in memory,
 * so that the device pages have something to draw. The replies are registered on the station the
 * caller passes in, which should happen before a page sends its first request. The microphones are
 * only returned: the caller has to put them where the page reads them.
 */
#include "DevicePageFixture.h"

#include "support/BaseStationFixture.h"
#include "support/FakeBaseStationHttp.h"

namespace {
// Five events carry a trigger and the sixth has none, so both shapes reach the page.
const QByteArray events = R"({"events":[
    {"id":1,"name":"*HDMI 1","trigger":"Diamond press short"},
    {"id":2,"name":"*DocCam","trigger":"Diamond press medium"},
    {"id":3,"name":"*Strobe","trigger":"Diamond press long"},
    {"id":4,"name":"*Power On","trigger":"Circle press short"},
    {"id":5,"name":"Lights Off","trigger":"Circle press long"},
    {"id":6,"name":"*Projector Screen Down"}]})";
const QByteArray devinfo
    = R"({"devices":[{"model":"Q-2K","name":"Base","hwrev":"C","serialno":"QK2-004512","fwinfo":[{"name":"main","id":"1","version":"3.4.12"}]}]})";
} // namespace

void DevicePageFixture::answer(BaseStationFixture &station)
{
    FakeBaseStationHttp &http = station.http();
    http.answer("/events", FakeBaseStationHttp::json(events));
    http.answer("/system/devinfo", FakeBaseStationHttp::json(devinfo));
    http.answer(
        "/wms/options", FakeBaseStationHttp::json(R"({"options":{"fnd":{"parameters":{"enable":{"default":"on"}}}}})"));
    http.answer("/bluetooth", FakeBaseStationHttp::json(R"({"pairstate":"paired"})"));
    station.udp().script("#OPT1[P1];", {{"OPT1 P1 2"}});
}

// The student's fwversion stays unset, unlike the teacher's.
QList<Micinfo> DevicePageFixture::twoMicrophones()
{
    Micinfo teacher;
    teacher.id = 1;
    teacher.type = QStringLiteral("teacher");
    teacher.state = QStringLiteral("active");
    teacher.fwversion = QStringLiteral("2.10");
    Micinfo student;
    student.id = 2;
    student.type = QStringLiteral("student");
    student.state = QStringLiteral("idle");
    return {teacher, student};
}
