import QtQuick
import Veloran

// One numbered step of the pairing and registration pages: the number badge, the step's text
// with its control under it (the children), and optionally a picture beside the text.
Item {
    id: step

    property string number
    property string text
    property bool landscape: SizeConfig.isLandscape
    property real textSize: 20
    // The picture drawn right of the text.
    property Component beside: null
    property real besideWidth: 0
    default property alias control: controlSlot.data

    implicitHeight: Math.max(badge.height, column.implicitHeight, besideSlot.height)

    IndexNumberWidget {
        id: badge
        objectName: "stepNumber" + step.number
        text: step.number
        landscape: step.landscape
    }

    Column {
        id: column
        anchors.left: badge.right
        anchors.leftMargin: 16
        anchors.right: besideSlot.left
        anchors.rightMargin: besideSlot.width > 0 ? 16 : 0
        spacing: 12

        Text {
            objectName: "stepText" + step.number
            width: parent.width
            text: step.text
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: step.textSize
            // At word boundaries; only a word wider than a narrow column breaks inside.
            wrapMode: Text.Wrap
        }

        Item {
            id: controlSlot
            width: childrenRect.width
            height: childrenRect.height
            visible: children.length > 0
        }
    }

    Loader {
        id: besideSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: step.beside ? step.besideWidth : 0
        height: item ? (item as Item).height : 0
        sourceComponent: step.beside
    }
}
