import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The slider of every mixer row: 0 to 30 steps, continuous, white (half-transparent while the
// speakers are muted). It shows the channel's level and hands each move and the release to the
// page, which decides whether the level follows: when it does not, the thumb stays put.
Slider {
    id: slider

    property real level
    property bool muted: false

    signal changed(real value)
    signal changeEnd(real value)

    // Where the pointer put the thumb last, which the release reports.
    property real pointerValue: 0

    from: 0
    to: 30
    stepSize: 0
    live: true
    value: level
    padding: 0
    implicitHeight: 40

    readonly property color trackColor: Qt.rgba(1, 1, 1, muted ? 0.5 : 1)

    onPressedChanged: {
        if (pressed) {
            pointerValue = value
            return
        }
        changeEnd(pointerValue)
        value = Qt.binding(() => slider.level)
    }
    onMoved: {
        pointerValue = value
        changed(value)
        value = Qt.binding(() => slider.level)
    }

    background: Item {
        x: slider.leftPadding
        width: slider.availableWidth
        height: slider.height

        Rectangle {
            objectName: "sliderTrack"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            radius: 2
            color: slider.trackColor
        }
    }

    handle: Rectangle {
        objectName: "sliderThumb"
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: 20
        height: 20
        radius: 10
        color: slider.trackColor

        FocusMark {
            shown: slider.visualFocus
            controlRadius: 10
        }
    }
}
