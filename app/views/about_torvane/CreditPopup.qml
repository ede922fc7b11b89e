import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Veloran

// AboutTorvaneText::creditPopupWidget: who built the application. A tap outside closes it.
AppPopup {
    id: popup
    objectName: "creditPopup"

    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real sp: SizeConfig.sp
    readonly property color grey700: "#616161"

    parent: T.Overlay.overlay
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    // Escape reaches the popup only while it has the focus.
    focus: true
    width: 30 * wu
    height: 35 * hu
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    // The glow follows the card by its id: the background is built with the popup, not deferred.
    background: Item { // qmllint disable deferred-property-id
        RectangularGlow {
            anchors.fill: card
            anchors.topMargin: 4
            glowRadius: 8
            spread: 0.1
            cornerRadius: card.radius + glowRadius
            color: Qt.rgba(0, 0, 0, 0.3)
        }
        Rectangle {
            id: card
            anchors.fill: parent
            radius: 30
            color: "white"
        }
    }

    contentItem: Column {
        topPadding: 2 * popup.hu
        leftPadding: 3 * popup.wu
        rightPadding: 3 * popup.wu
        spacing: popup.hu

        Text {
            objectName: "creditHeading"
            text: "Built by"
            textFormat: Text.PlainText
            color: popup.grey700
            font.bold: true
            font.pixelSize: Math.max(1, 10 * popup.sp)
        }

        Repeater {
            model: ["The Veloran application team", "The Veloran design team", "The Veloran test team"]

            // qmllint disable unqualified
            Text {
                required property int index
                required property string modelData
                width: popup.width - 6 * popup.wu
                text: (index + 1) + ". " + modelData
                textFormat: Text.PlainText
                color: popup.grey700
                font.pixelSize: Math.max(1, 7 * popup.sp)
                wrapMode: Text.Wrap
            }
            // qmllint enable unqualified
        }
    }
}
