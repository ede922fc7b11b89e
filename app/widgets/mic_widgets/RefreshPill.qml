import QtQuick
import Veloran

// The refresh pill of the microphone pages: floats at the bottom centre while the microphone
// list is being fetched again.
Item {
    id: pill
    objectName: "refreshPill"

    visible: MicrophoneDisplay.showsRefreshPill
    implicitWidth: box.width + 24
    implicitHeight: box.height + 24

    Rectangle {
        id: box
        anchors.centerIn: parent
        width: content.implicitWidth + 32
        height: content.implicitHeight + 16
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.7)

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 12

            CircularProgressBar {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                strokeWidth: 2
                color: "white"
            }

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Updating Page..."
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 14
            }
        }
    }
}
