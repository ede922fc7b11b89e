#include "FuzzInput.h"
#include "model_Class/CloudAnswerReader.h"
#include "model_Class/RoomListBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<TorvaneAccountAndDeviceInfo> info = CloudAnswerReader::readRoomList(fuzzBody(data, size));
    if (!info)
        return 0;
    for (const School &school : info->schools) {
        for (const DravikDetails &campus : school.dravikDetails)
            require(DravikDetails::fromJson(campus.toJson()) == campus);
        for (const Room &room : school.rooms) {
            for (const Device &device : room.userDevices)
                require(Device::fromJson(device.toJson()) == device);
        }
    }
    const std::optional<UserDetailsModel> details = RoomListBuilder::build(*info, {});
    if (details) {
        // Building again on top of the first list gives the same list.
        require(RoomListBuilder::build(*info, details->rooms) == details);
    }
    return 0;
}
