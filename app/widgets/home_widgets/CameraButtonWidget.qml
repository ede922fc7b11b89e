import QtQuick
import Veloran

// HomeWidgets::cameraButtonWidget: one camera of the camera page's row; green label when
// selected, with a spinner while the selected camera is being reached. Handler: onTap.
Item {
    id: button

    property string label
    property bool isSelected: false
    property bool landscape: SizeConfig.isLandscape
    // Bound by the page to the camera view model's fetch flag.
    property bool isCameraFetching: false

    signal tap()

    readonly property real unit: landscape ? SizeConfig.widthUnit : SizeConfig.heightUnit

    implicitWidth: 11 * unit + 12
    implicitHeight: 4 * unit + 12

    Rectangle {
        anchors.fill: parent
        anchors.margins: 6
        radius: 15
        color: Qt.rgba(1, 1, 1, 0.25)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.5)

        Text {
            objectName: "cameraButtonLabel"
            anchors.fill: parent
            text: button.label
            textFormat: Text.PlainText
            color: button.isSelected ? Qt.rgba(99 / 255, 234 / 255, 76 / 255, 1) : "white"
            font.pixelSize: Math.max(1, 9 * SizeConfig.sp)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        CircularProgressBar {
            objectName: "cameraButtonSpinner"
            visible: button.isSelected && button.isCameraFetching
            anchors.centerIn: parent
            height: Math.min(parent.height * 0.7, 36)
            width: height
            strokeWidth: 3
            color: "white"
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tap()
    }
}
