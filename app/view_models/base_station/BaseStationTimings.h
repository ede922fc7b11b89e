#pragma once

#include "utilities/TimingsHolder.h"

// What the shared device state gives the base station, the camera and the campus server: the
// deadlines of the HTTP documents and pages on the whole request, the pause between a document's
// attempts, the time-outs of the UDP queries, and the waits between a command and what follows.
struct BaseStationTimings : TimingsHolder<BaseStationTimings>
{
    int retryPauseMs = 2000; // between a document's attempts
    int documentTimeoutMs = 30000; // events, Bluetooth, device information, options, buttons
    int quickDocumentTimeoutMs = 10000; // microphones, light feedback, about page, locate
    int statusPageTimeoutMs = 20000;
    int campusStatusTimeoutMs = 5000;
    int cameraLoginTimeoutMs = 3000; // the camera's reachability test
    int cameraInquiryTimeoutMs = 10000; // the camera's power inquiry
    int speechQueryTimeoutMs = 3000; // each of the two speech-feature queries
    int modelProbeTimeoutMs = 5000;
    // The Bluetooth reset of "Disconnect" to the start of the pairing-state poll.
    int bluetoothDisconnectDelayMs = 3000;
};
