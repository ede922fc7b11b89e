import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Veloran

// The demo-mode confirmation over the splash screen: "OK" closes it and is handed on as
// accepted(); "CANCEL" only closes it. Enter is "OK" unless Tab took the focus to a button.
AppPopup {
    id: popup
    objectName: "demoModePopup"

    signal accepted()

    function accept() {
        popup.close()
        popup.accepted()
    }

    property bool landscape: SizeConfig.isLandscape

    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real sp: SizeConfig.sp
    readonly property list<color> buttonGradient: [Qt.rgba(0, 0, 0, 0.25), Qt.rgba(0, 0, 0, 0.25)]

    parent: T.Overlay.overlay
    modal: true
    dim: true
    padding: 0
    closePolicy: Popup.CloseOnEscape
    // Escape reaches the popup only while it has the focus.
    focus: true
    width: landscape ? 40 * wu : 43 * hu
    height: 50 * hu
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.54)
    }

    // The glow and the mask find the card and the picture by their ids: the background is built with the popup, not deferred.
    background: Item { // qmllint disable deferred-property-id
        RectangularGlow {
            anchors.fill: card
            anchors.topMargin: 4
            glowRadius: 8
            spread: 0.1
            cornerRadius: card.radius + glowRadius
            color: Qt.rgba(0, 0, 0, 0.3)
        }
        // The card's colour shows where the rounded picture cannot be drawn (a backend without
        // shader effects).
        Rectangle {
            id: card
            anchors.fill: parent
            radius: 30
            color: "#123A6B"

            Image {
                id: picture
                anchors.fill: parent
                visible: false
                fillMode: Image.PreserveAspectCrop
                smooth: true
                source: "qrc:/assets/images/background/appbackground_BlueCircles.png"
            }
            Rectangle {
                id: roundedMask
                anchors.fill: parent
                radius: card.radius
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                source: picture
                maskSource: roundedMask
            }
        }
    }

    // Each opening starts with the focus on the content, where Enter is "OK".
    onOpened: popup.contentItem.forceActiveFocus()

    contentItem: Item {
        // The keys go to the popup's content while no button has the focus.
        focus: true
        Keys.onReturnPressed: popup.accept()
        Keys.onEnterPressed: popup.accept()

        Column {
            anchors.centerIn: parent
            width: parent.width - 4 * popup.wu
            spacing: 2 * popup.hu

            Text {
                objectName: "demoModeTitle"
                width: parent.width
                text: "Welcome to Demo Mode!"
                textFormat: Text.PlainText
                color: "white"
                font.bold: true
                font.pixelSize: Math.max(1, 10 * popup.sp)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Text {
                objectName: "demoModeText"
                width: parent.width
                text: "Explore the app without signing in!\nJust remember, it does not actually provide control of your Torvane audio system or Vistrel!"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Math.max(1, 8 * popup.sp)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 2 * popup.wu

                TextButtonWidget {
                    objectName: "demoModeOkButton"
                    width: (popup.landscape ? 12 : 16) * popup.wu
                    height: (popup.landscape ? 6 : 4) * popup.hu
                    label: "OK"
                    gradientColors: popup.buttonGradient
                    revertFontSize: Math.max(1, 10 * popup.sp)
                    onPressed: popup.accept()
                }

                TextButtonWidget {
                    objectName: "demoModeCancelButton"
                    width: (popup.landscape ? 12 : 18) * popup.wu
                    height: (popup.landscape ? 6 : 4) * popup.hu
                    label: "CANCEL"
                    gradientColors: popup.buttonGradient
                    revertFontSize: Math.max(1, 10 * popup.sp)
                    onPressed: popup.close()
                }
            }
        }
    }
}
