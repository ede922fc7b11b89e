/*
 * Sorts a room's device list by kind into the addresses and camera rows needed to connect to it. A
 * kind the room lacks leaves its address empty.
 */
#include "views/select_room/RoomDeviceAddresses.h"

RoomDeviceAddresses RoomDeviceAddresses::of(const RoomListModel &room)
{
    RoomDeviceAddresses addresses;
    for (const Device &device : room.deviceIpList) {
        switch (device.kind()) {
        case Device::Kind::Audio:
            addresses.ipAddress = device.deviceIP;
            break;
        case Device::Kind::Dravik:
            addresses.dravikServerAddress = device.deviceIP;
            break;
        case Device::Kind::Camera: {
            // Numbers count the cameras alone, in list order: audio, camera, other, camera gives
            // "Camera 1" and "Camera 2", and number 1 supplies vistrelAddress and is the selected
            // row.
            const int number = int(addresses.cameras.size()) + 1;
            if (number == 1)
                addresses.vistrelAddress = device.deviceIP;
            CameraModelClass camera;
            camera.id = number;
            camera.ip = device.deviceIP;
            camera.cameraName = QStringLiteral("Camera ") + QString::number(number);
            camera.isActive = true;
            camera.isCameraSelected = number == 1;
            addresses.cameras.append(camera);
            break;
        }
        case Device::Kind::Other:
            break;
        }
    }
    return addresses;
}
