import QtQuick
import Veloran

// The demo-mode confirmation over the splash screen: "OK" closes it and is handed on as
// accepted(); "CANCEL" and Escape only close it. Enter is "OK" unless Tab took the focus to a
// button; Tab goes round its two buttons alone. Over the whole window, it takes every press,
// wheel turn and key while it is open. Its dim, card, glow and buttons are painted pictures
// (PaintedPictures), decoded off the GUI thread, and it is a plain item rather than a controls
// popup: the start screen draws pictures only and loads no controls module, and the first tap
// waits for no module, pipeline or off-screen pass that the confirmation would add.
Item {
    id: popup
    objectName: "demoModePopup"

    signal accepted()

    function accept() {
        popup.close()
        popup.accepted()
    }

    property bool landscape: SizeConfig.isLandscape
    // As a popup's: open from open() to close().
    readonly property bool opened: visible

    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real sp: SizeConfig.sp
    readonly property color buttonColor: Qt.rgba(0, 0, 0, 0.25)

    // Each opening starts with the focus on the confirmation itself, where Enter is "OK". Showing
    // or hiding it changes what lies under the pointer, so the click sequence that did it acts no
    // further there.
    function open() {
        popup.visible = true
        popup.forceActiveFocus()
        ClickThroughGuard.viewChanged(popup)
    }
    function close() {
        popup.visible = false
        ClickThroughGuard.viewChanged(popup)
    }

    // Over everything the window shows, as a popup's overlay is.
    parent: Window.window ? Window.window.contentItem : null
    anchors.fill: parent
    z: 1000
    visible: false
    focus: true
    Keys.onEscapePressed: popup.close()
    Keys.onReturnPressed: popup.accept()
    Keys.onEnterPressed: popup.accept()
    KeyNavigation.tab: okButton
    KeyNavigation.backtab: cancelButton

    // A picture of one colour, stretched; it takes what the pointer does outside the card. Its
    // sides are not a power of two, like those of the other pictures: a software renderer builds
    // another variant of its texture program for one.
    Image {
        anchors.fill: parent
        source: PaintedPictures.box(0, Qt.rgba(0, 0, 0, 0.54), "transparent", 0)
        sourceSize: Qt.size(6, 6) // qmllint disable type

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onWheel: (wheel) => wheel.accepted = true
        }
    }

    Item {
        id: box
        width: popup.landscape ? 40 * popup.wu : 43 * popup.hu
        height: 50 * popup.hu
        anchors.centerIn: parent

        // RectangularGlow { glowRadius: 8; spread: 0.1; cornerRadius: card radius + 8 }, 4 px down.
        Image {
            anchors.fill: parent
            anchors.margins: -8
            anchors.topMargin: -4
            asynchronous: true
            source: PaintedPictures.glow(38, Qt.rgba(0, 0, 0, 0.3), 8, 0.1)
            sourceSize: Qt.size(width, height) // qmllint disable type
        }
        // The card's colour shows until its picture is there.
        Image {
            objectName: "demoModeCard"
            anchors.fill: parent
            source: PaintedPictures.box(30, "#123A6B", "transparent", 0)
            sourceSize: Qt.size(width, height) // qmllint disable type

            Image {
                anchors.fill: parent
                asynchronous: true
                source: PaintedPictures.rounded("qrc:/assets/images/background/appbackground_BlueCircles.png", 30)
                sourceSize: Qt.size(width, height) // qmllint disable type
            }
        }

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

                ConfirmationButton {
                    id: okButton
                    objectName: "demoModeOkButton"
                    width: (popup.landscape ? 12 : 16) * popup.wu
                    height: (popup.landscape ? 6 : 4) * popup.hu
                    label: "OK"
                    color: popup.buttonColor
                    labelSize: Math.max(1, 10 * popup.sp)
                    KeyNavigation.tab: cancelButton
                    KeyNavigation.backtab: cancelButton
                    onPressed: popup.accept()
                }

                ConfirmationButton {
                    id: cancelButton
                    objectName: "demoModeCancelButton"
                    width: (popup.landscape ? 12 : 18) * popup.wu
                    height: (popup.landscape ? 6 : 4) * popup.hu
                    label: "CANCEL"
                    color: popup.buttonColor
                    labelSize: Math.max(1, 10 * popup.sp)
                    KeyNavigation.tab: okButton
                    KeyNavigation.backtab: okButton
                    onPressed: popup.close()
                }
            }
        }
    }

    // TextButtonWidget's look (a rounded face of one colour with its drop shadow, the label in
    // white, the white press effect), its face and shadow painted; its keys and focus mark too.
    component ConfirmationButton: Item {
        id: button

        property string label
        property color color
        property real labelSize: 35

        signal pressed()

        activeFocusOnTab: true
        Keys.onPressed: (event) => {
            if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
                return
            // Taken here, so that the confirmation's own Enter does not act as well.
            event.accepted = true
            if (!event.isAutoRepeat)
                button.pressed()
        }

        // DropShadow { horizontalOffset: 5; verticalOffset: 5; radius: 10 } of the face.
        Image {
            x: 5 - 10
            y: 5 - 10
            width: parent.width + 20
            height: parent.height + 20
            asynchronous: true
            source: PaintedPictures.glow(25, Qt.rgba(0, 0, 0, 0.12), 10, 0)
            sourceSize: Qt.size(width, height) // qmllint disable type
        }
        Image {
            objectName: "textButtonFace"
            anchors.fill: parent
            source: PaintedPictures.box(15, button.color, "transparent", 0)
            sourceSize: Qt.size(width, height) // qmllint disable type
        }
        Text {
            objectName: "textButtonLabel"
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            text: button.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: button.labelSize
            font.weight: Font.Normal
            fontSizeMode: Text.Fit
            minimumPixelSize: Math.min(12, button.labelSize)
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Image {
            anchors.fill: parent
            opacity: area.pressed ? 0.2 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
            source: PaintedPictures.box(15, "white", "transparent", 0)
            sourceSize: Qt.size(width, height) // qmllint disable type
        }
        FocusMark {
            shown: button.activeFocus
            controlRadius: 15
        }
        MouseArea {
            id: area
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: button.pressed()
        }
    }
}
