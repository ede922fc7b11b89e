#pragma once

#include <QHostAddress>
#include <QImage>
#include <QJsonObject>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QStringList>

// Shared by the camera page's end-to-end suite and its benchmark: the room, where the page's
// controls lie in the program's window, and the test pattern of the RTSP test camera as the
// window shows it.
namespace CameraEndToEnd {
// A teacher signed in to "Room 112", whose base station and camera are at these addresses.
QJsonObject signedInSession(const QHostAddress &station, const QHostAddress &camera);

// Where the controls lie in the program's window.
struct Layout
{
    QPointF cameraButton;
    QPointF volumeUp;
    QPointF upArrow;
    QPointF firstPreset;
    QPointF back;
    QPointF help;
    // The video in the window's pixels.
    QRect video;
};

// The home page and the camera page laid out here as the program shows them in a window of that
// size, offline and in a room that `silent` names and nobody serves, so that laying out sends
// nothing to the fakes; `camera` is the room's camera. Null points where something did not show.
Layout layOutPages(const QSize &size, const QString &silent, const QHostAddress &camera);

// The bars of the test pattern's upper two thirds that cover a fair share of the upper half of
// the region. The pattern scrolls sideways, so each bar is somewhere in it, never at a fixed
// place.
QStringList barsShown(const QImage &window, const QRect &video);
bool showsTestPattern(const QImage &window, const QRect &video);
// The share of sampled pixels of the region that changed between two pictures.
double changedShare(const QImage &a, const QImage &b, const QRect &region);
} // namespace CameraEndToEnd
