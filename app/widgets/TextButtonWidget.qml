import QtQuick
import Qt5Compat.GraphicalEffects

// TextButtonWidget: a labelled button on a left-to-right gradient. Its size is the item's
// width and height. Handlers: onPressed, and onLongPress when handlesLongPress is set (without
// it a long press is a press). Tab reaches it; with the keyboard's focus it shows the focus mark,
// and Space, Enter or Return press it.
Item {
    id: button

    property string label
    property var gradientColors: [Qt.rgba(0, 0, 0, 0.15), Qt.rgba(0, 0, 0, 0.15)]
    property bool isSelected: false
    property bool hasWideBorder: false
    // The label's size; undefined gives 35.
    property var revertFontSize: undefined
    property bool showRegisterIcon: false
    property bool handlesLongPress: false

    signal pressed()
    signal longPress()

    readonly property real labelSize: revertFontSize === undefined || revertFontSize === null ? 35 : revertFontSize

    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter)
            return
        // Taken here, so that a dialog's own Enter does not act as well.
        event.accepted = true
        if (!event.isAutoRepeat)
            button.pressed()
    }

    DropShadow {
        anchors.fill: face
        source: face
        horizontalOffset: 5
        verticalOffset: 5
        radius: 10
        samples: 21
        color: Qt.rgba(0, 0, 0, 0.12)
    }

    Rectangle {
        id: face
        objectName: "textButtonFace"
        anchors.fill: parent
        radius: 15
        border.width: button.isSelected || button.hasWideBorder ? 3 : 1
        border.color: button.isSelected ? Qt.rgba(31 / 255, 56 / 255, 1, 1) : "transparent"
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.gradientColors[0] }
            GradientStop { position: 1; color: button.gradientColors[button.gradientColors.length - 1] }
        }
    }

    Row {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        // One item is centred; with the picture both spread evenly.
        readonly property real gap: button.showRegisterIcon
                                    ? Math.max(0, (width - label.width - registerIcon.width) / 3) : 0
        leftPadding: button.showRegisterIcon ? gap : Math.max(0, (width - label.width) / 2)
        spacing: gap

        Text {
            id: label
            objectName: "textButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, content.width - (button.showRegisterIcon ? registerIcon.width : 0))
            height: content.height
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

        // The register picture at a quarter of its size, with 4 pixels around it.
        Item {
            id: registerIcon
            objectName: "textButtonRegisterIcon"
            visible: button.showRegisterIcon
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? registerPicture.width + 8 : 0
            height: registerPicture.height + 8

            Image {
                id: registerPicture
                anchors.centerIn: parent
                width: implicitWidth / 4
                height: implicitHeight / 4
                smooth: true
                mipmap: true
                source: button.showRegisterIcon ? "qrc:/assets/images/Mic_button_register.png" : ""
            }
        }
    }

    // The toolkit's white press effect.
    Rectangle {
        anchors.fill: parent
        radius: face.radius
        color: "white"
        opacity: area.pressed ? 0.2 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    FocusMark {
        shown: button.activeFocus
        controlRadius: face.radius
    }

    MouseArea {
        id: area
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.pressed()
        onPressAndHold: (mouse) => {
            if (button.handlesLongPress)
                button.longPress()
            else
                mouse.accepted = false
        }
    }
}
