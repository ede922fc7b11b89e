import QtQuick
import Veloran

// volumeindexNumberWidget: the number of a mixer input in a white circle of fixed size.
Item {
    id: badge

    property string text
    property bool landscape: SizeConfig.isLandscape

    implicitWidth: landscape ? 35 : 3.5 * SizeConfig.heightUnit
    implicitHeight: landscape ? 3.5 * SizeConfig.widthUnit : 3.5 * SizeConfig.heightUnit

    // A circle in a box that is not square takes the box's shorter side.
    Rectangle {
        objectName: "volumeIndexCircle"
        anchors.centerIn: parent
        width: Math.min(badge.width, badge.height)
        height: width
        radius: width / 2
        color: "white"
    }

    Text {
        anchors.centerIn: parent
        text: badge.text
        textFormat: Text.PlainText
        color: "#0d47a1"
        font.pixelSize: 25
        font.bold: true
    }
}
