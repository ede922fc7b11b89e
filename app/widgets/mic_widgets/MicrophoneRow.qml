import QtQuick
import Veloran

// One microphone of the teacher or student list: its icon, the room's name with "Teacher" or
// "Student", firmware and mute setting, and the Locate control, which reacts only for an active
// microphone. Device texts are shown as plain text.
Item {
    id: row

    // A row of MicrophoneDisplay.teacherRows or studentRows.
    property var mic: ({})
    property url icon
    property bool landscape: SizeConfig.isLandscape
    property bool phone: SizeConfig.isPhone
    property real titleSize: phone ? 12 : 17
    // The student rows give the icon a share of the free width instead of a fixed box.
    property bool flexibleIcon: false

    readonly property bool active: mic.active === true
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real iconBox: phone ? 30 : 40
    readonly property real freeWidth: Math.max(0, width - locate.width - 10)
    readonly property real iconSlotWidth: flexibleIcon ? freeWidth / (phone ? 10 : 16) : iconBox

    implicitHeight: Math.max(iconBox, texts.implicitHeight, locate.height)

    Item {
        id: iconSlot
        width: row.iconSlotWidth
        height: row.iconBox
        anchors.verticalCenter: parent.verticalCenter

        Image {
            objectName: "micRowIcon"
            anchors.centerIn: parent
            width: Math.min(32, parent.width)
            height: Math.min(40, parent.height)
            // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
            sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
            fillMode: Image.PreserveAspectFit
            source: row.icon
        }
    }

    Column {
        id: texts
        anchors.left: iconSlot.right
        anchors.leftMargin: 10
        anchors.right: locate.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "micRowTitle"
            width: parent.width
            text: row.mic.title || ""
            textFormat: Text.PlainText
            color: row.active ? "white" : Qt.rgba(1, 1, 1, 0.5)
            font.pixelSize: row.titleSize
            elide: Text.ElideRight
        }

        Text {
            objectName: "micRowSubtitle"
            width: parent.width
            text: row.mic.subtitle || ""
            textFormat: Text.PlainText
            color: row.active ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(1, 1, 1, 0.5)
            font.pixelSize: row.phone ? 10 : 13
            // One line beside the title: a narrow panel draws it smaller rather than breaking it.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: row.phone ? 8 : 9
            elide: Text.ElideRight
        }
    }

    Rectangle {
        id: locate
        objectName: "micRowLocate"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: row.landscape ? (row.phone ? 15 : 10) * row.wu : (row.phone ? 14 : 12) * row.hu
        height: row.landscape ? (row.phone ? 4 : 3) * row.wu : 4 * row.hu
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: row.active ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(1, 1, 1, 0.3)

        MicLocator {
            id: locator
            micId: row.mic.id
        }

        Text {
            objectName: "micRowLocateText"
            anchors.centerIn: parent
            visible: !locator.locating
            text: "Locate"
            textFormat: Text.PlainText
            color: row.active ? "white" : Qt.rgba(1, 1, 1, 0.5)
            font.pixelSize: row.phone ? 14 : Math.max(1, 7 * SizeConfig.sp)
        }

        CircularProgressBar {
            objectName: "micRowLocateSpinner"
            anchors.centerIn: parent
            visible: locator.locating
            width: Math.min(parent.height - 6, 20)
            height: width
            strokeWidth: 2
            color: "white"
        }

        MouseArea {
            anchors.fill: parent
            enabled: row.active
            cursorShape: row.active ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: locator.locate()
        }
    }
}
