/*
 * Changes session values through one comparing setter and resets them at sign-out.
 */
#include "utilities/GetIpAddressFromTextfeild.h"

GetIpAddressFromTextfeild *GetIpAddressFromTextfeild::instance()
{
    static GetIpAddressFromTextfeild *holder = new GetIpAddressFromTextfeild;
    return holder;
}

void GetIpAddressFromTextfeild::assign(QString &field, const QString &value)
{
    // An equal value emits nothing, so clearing an already empty session is silent.
    if (field == value)
        return;
    field = value;
    emit changed();
}

void GetIpAddressFromTextfeild::clearSession(bool keepRoomName)
{
    // Each field that differs emits on its own, so listeners may see a half-cleared session.
    setHostAddess({});
    setName({});
    setdravikServerValue({});
    setvistrelValue({});
    setEmail({});
    if (!keepRoomName)
        setRoomName({});
    setUserId({});
    setToken({});
    setAudioDevice(QString::fromLatin1(defaultAudioDevice));
}
