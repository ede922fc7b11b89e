import QtQuick
import Veloran

// Draws the window's message bar (SnackBarMessage) along its bottom edge, above the pages.
Item {
    id: host

    anchors.fill: parent
    z: 1000

    Rectangle {
        id: bar
        objectName: "snackBar"

        readonly property bool shown: SnackBarMessage.shown
                                      && (!SnackBarMessage.window || SnackBarMessage.window === host.Window.window)

        // 1 while the bar is in, 0 while it is out. Only this slides: a resize of the window moves
        // the bar with the window's edge at once, and never brings a hidden bar into sight.
        property real slide: shown ? 1 : 0

        width: host.width
        height: label.implicitHeight + 28
        y: host.height - slide * height
        visible: shown || slide > 0
        color: AppTheme.failureBarColor

        Binding {
            target: SnackBarMessage
            property: "barHeight"
            value: bar.shown ? bar.height : 0
        }

        Behavior on slide {
            NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
        }

        // The text is made while the bar shows: laid out with the root, it would set up the
        // fonts before the start screen's first frame, which shows no text.
        Loader {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            active: bar.visible
            sourceComponent: Text {
                objectName: "snackBarText"
                text: SnackBarMessage.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "white"
                font.weight: Font.Medium
                font.pixelSize: Math.max(1, 8 * SizeConfig.sp)
            }
        }
    }
}
