import QtQuick
import Veloran

// The home screen's display-only level bar: a half-white fill of `value` per cent (0..100) in a
// white-framed rounded box. It takes no input; only a new `value` moves it.
Rectangle {
    id: bar
    objectName: "innerShadowSlider"

    property real trackHeight: 0
    property real value: 0

    implicitWidth: 200
    implicitHeight: Math.max(0, trackHeight) + 2 * border.width
    color: "transparent"
    radius: 30
    border.color: "white"
    border.width: 1

    MyRoundedRectSliderTrackShape {
        objectName: "innerShadowSliderTrack"
        anchors.fill: parent
        anchors.margins: bar.border.width
        trackHeight: bar.trackHeight
        value: bar.value
        rightToLeft: bar.LayoutMirroring.enabled
    }
}
