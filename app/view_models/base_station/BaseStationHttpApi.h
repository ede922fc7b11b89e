#pragma once

#include <QString>

// The base station's plain-HTTP interface: its JSON documents under "/ulmora.cgi", its two
// status pages and the microphone locator, all GETs to the stored base-station address through
// BaseStationLink.
namespace BaseStationHttpApi {
inline constexpr const char *eventsPath = "/ulmora.cgi?req=GET&path=/events";
inline constexpr const char *bluetoothPath = "/ulmora.cgi?req=GET&path=/bluetooth";
inline constexpr const char *deviceInfoPath = "/ulmora.cgi?req=GET&path=/system/devinfo";
inline constexpr const char *micsPath = "/ulmora.cgi?req=GET&path=/wms/mics";
inline constexpr const char *micOptionsPath = "/ulmora.cgi?req=GET&path=/wms/options";
inline constexpr const char *micButtonsPath = "/ulmora.cgi?req=GET&path=/wms/mics/buttons";
inline constexpr const char *feedbackPath = "/ulmora.cgi?req=GET&path=/beacons/feedback";
inline constexpr const char *statusPagePath = "/scripts/sableth.cgi";
inline constexpr const char *aboutPagePath = "/cfg/about.htm";
QString locatePath(qint64 micId);

// "http://" + the stored address + path, as it stands (for log lines).
QString urlText(const QString &path);

} // namespace BaseStationHttpApi
