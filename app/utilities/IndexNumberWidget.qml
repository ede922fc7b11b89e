import QtQuick
import Veloran

// indexNumberWidget: the number of a step in a white circle.
Rectangle {
    id: badge

    property string text
    property bool landscape: SizeConfig.isLandscape

    readonly property real padding: landscape ? 15 : 2 * SizeConfig.h

    implicitWidth: Math.max(label.implicitWidth, label.implicitHeight) + 2 * padding
    implicitHeight: implicitWidth
    radius: width / 2
    color: "white"

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        color: "#0d47a1"
        font.pixelSize: 27
        font.bold: true
    }
}
