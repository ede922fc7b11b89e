// Any datagram as a base-station reply, through both decodings, the filters and every parser.
#include "utilities/AppLog.h"
#include "view_models/base_station/BaseStationReply.h"

#include <cstdint>
#include <cstdlib>

namespace {
// An absent level passes; a present one must lie in 0 to 30 inclusive, so -1 or 31 aborts and the
// fuzzer records the input.
void checkLevel(const std::optional<int> &level)
{
    if (level && (*level < 0 || *level > 30))
        std::abort();
}

// Only the two levels have a range to check. The other results are dropped, as those parsers are
// run for crashes alone.
void parse(const QString &reply)
{
    BaseStationReply::isNoAnswer(reply);
    BaseStationReply::isMasterAnswer(reply);
    checkLevel(BaseStationReply::getVolumeData(reply));
    checkLevel(BaseStationReply::getVolumeCorvelData(reply));
    BaseStationReply::isDeviceMuted(reply);
    BaseStationReply::getPriorityStatus(reply);
    BaseStationReply::getClarune(reply);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The static initialiser runs on the first input only, so the sink is replaced once, before
    // anything is parsed.
    static const bool quiet = [] {
        AppLog::setPrintSink([](const QString &) {});
        return true;
    }();
    (void)quiet;
    const QByteArray datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    parse(BaseStationReply::decode(datagram));
    parse(BaseStationReply::decodeUtf8(datagram));
    return 0;
}
