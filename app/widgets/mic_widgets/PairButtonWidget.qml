import QtQuick
import Qt5Compat.GraphicalEffects

// PairButtonWidget: the white name chip "Torvane BT #" of the pairing steps, the name to look
// for in the device's Bluetooth list.
Item {
    id: chip

    property string label: "Torvane BT #"

    signal tapped()

    implicitWidth: 200
    implicitHeight: 48

    DropShadow {
        anchors.fill: face
        source: face
        verticalOffset: 3
        radius: 8
        samples: 17
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 20
        color: "white"

        Text {
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: 20
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: chip.tapped()
    }
}
