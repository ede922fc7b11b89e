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

        width: host.width
        height: label.implicitHeight + 28
        y: shown ? host.height - height : host.height
        visible: shown || entering.running
        color: AppTheme.failureBarColor

        Behavior on y {
            NumberAnimation { id: entering; duration: 250; easing.type: Easing.OutCubic }
        }

        Text {
            id: label
            objectName: "snackBarText"
            anchors.verticalCenter: parent.verticalCenter
            x: 16
            width: parent.width - 32
            text: SnackBarMessage.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: "white"
            font.weight: Font.Medium
            font.pixelSize: Math.max(1, 8 * SizeConfig.sp)
        }
    }
}
