#pragma once

#include <QByteArray>

// The camera's VISCA power inquiry, sent raw (without the command frame) to port 1259.
namespace CameraPowerInquiry {
// 81 09 04 00 FF.
QByteArray request();

// A VISCA inquiry answer 90 50 xx means on exactly for xx = 02; any other reply means on when it
// starts with 90 (an acknowledgement or error message of the camera), off otherwise.
bool isCameraOn(const QByteArray &reply);
} // namespace CameraPowerInquiry
