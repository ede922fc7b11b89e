/*
 * Supplies the power inquiry's bytes and reads the camera's reply to it.
 */
#include "view_models/base_station/CameraPowerInquiry.h"

QByteArray CameraPowerInquiry::request()
{
    // The explicit length keeps the zero byte from ending the array early.
    return QByteArray("\x81\x09\x04\x00\xFF", 5);
}

bool CameraPowerInquiry::isCameraOn(const QByteArray &reply)
{
    // The casts matter where char is signed: 0x90 would compare as a negative number.
    if (reply.size() >= 4 && quint8(reply[0]) == 0x90 && quint8(reply[1]) == 0x50)
        return quint8(reply[2]) == 0x02;
    return !reply.isEmpty() && quint8(reply[0]) == 0x90;
}
