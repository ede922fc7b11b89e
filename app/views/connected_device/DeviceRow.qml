import QtQuick
import Qt5Compat.GraphicalEffects
import Veloran

// deviceRow: an icon, the title over an optional subtitle, and either a check box
// (customCheckBox) or a bordered button at the right. The parts share the row by flex: icon 1,
// text 15 (9 on a phone), check box 4.
Item {
    id: row

    property url icon
    // A white vector icon; otherwise a raster logo drawn at asset scale 6 with a small shadow.
    property bool vectorIcon: true
    property real iconHeight: 32
    property string title
    property string subtitle
    property bool landscape: SizeConfig.isLandscape

    // The trailing element: a check box, or else a button.
    property bool hasCheckBox: false
    property bool checked: false
    // The read-only Fendra box, drawn at half opacity.
    property bool isFendra: false

    property string buttonText
    property real buttonTextSize: 16
    property color buttonTextColor: "white"
    property bool buttonBright: true
    property bool buttonEnabled: true
    // A white spinner in place of the button text.
    property bool busy: false

    signal toggled(bool value)
    signal buttonTapped()

    readonly property bool phone: SizeConfig.isPhone
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real buttonWidth: landscape ? (phone ? 15 * wu : 12 * wu) : (phone ? 14 * hu : 12 * hu)
    readonly property real buttonHeight: landscape ? (phone ? 4 * wu : 3.5 * wu) : 4 * hu
    readonly property real textParts: phone ? 9 : 15
    readonly property real flexUnit: Math.max(0, width - 10 - (hasCheckBox ? 0 : buttonWidth))
                                     / (1 + textParts + (hasCheckBox ? 4 : 0))

    implicitHeight: Math.max(iconBox.height, texts.implicitHeight, hasCheckBox ? checkBox.height : buttonHeight)

    Item {
        id: iconBox
        width: row.flexUnit
        height: row.vectorIcon ? row.iconHeight : logo.height
        anchors.verticalCenter: parent.verticalCenter

        Image {
            anchors.centerIn: parent
            visible: row.vectorIcon
            width: Math.min(parent.width, 32)
            height: row.iconHeight
            fillMode: Image.PreserveAspectFit
            // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
            sourceSize: Qt.size(width, height) // qmllint disable type
            source: row.vectorIcon ? SelectedBackground.assetUrl(row.icon) : ""
        }

        DropShadow {
            anchors.fill: logo
            source: logo
            visible: !row.vectorIcon
            horizontalOffset: 2
            verticalOffset: 2
            radius: 2
            samples: 5
            color: Qt.rgba(0, 0, 0, 0.5)
        }

        Image {
            id: logo
            anchors.centerIn: parent
            visible: !row.vectorIcon
            width: Math.min(parent.width, implicitWidth / 6)
            height: width * (implicitHeight > 0 ? implicitHeight / Math.max(1, implicitWidth) : 1)
            smooth: true
            mipmap: true
            source: row.vectorIcon ? "" : SelectedBackground.assetUrl(row.icon)
        }
    }

    Column {
        id: texts
        x: iconBox.width + 10
        width: row.flexUnit * row.textParts
        anchors.verticalCenter: parent.verticalCenter

        Text {
            objectName: "deviceRowTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: row.phone ? 18 : 22
            wrapMode: Text.Wrap
        }

        Text {
            objectName: "deviceRowSubtitle"
            width: parent.width
            visible: row.subtitle.length > 0
            text: row.subtitle
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: row.phone ? 13 : 16
            wrapMode: Text.Wrap
        }
    }

    // customCheckBox
    Item {
        visible: row.hasCheckBox
        x: texts.x + texts.width
        width: row.flexUnit * 4
        height: checkBox.height
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            id: checkBox
            objectName: "deviceRowCheckBox"
            anchors.centerIn: parent
            readonly property color tint: row.isFendra ? Qt.rgba(1, 1, 1, 0.5) : "white"
            width: 4 * row.hu
            height: width
            radius: 4
            color: "transparent"
            border.width: 3
            border.color: tint

            Image {
                objectName: "deviceRowTick"
                anchors.centerIn: parent
                visible: row.checked
                width: parent.width * 0.7
                height: width
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: "qrc:/assets/icons/check.svg"
                opacity: row.isFendra ? 0.5 : 1
            }

            MouseArea {
                objectName: "deviceRowCheckTap"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.toggled(!row.checked)
            }
        }
    }

    Rectangle {
        id: button
        objectName: "deviceRowButton"
        visible: !row.hasCheckBox
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: row.buttonWidth
        height: row.buttonHeight
        radius: 10
        color: buttonTap.pressed ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
        border.width: 1
        border.color: row.buttonBright ? Qt.rgba(1, 1, 1, 0.7) : Qt.rgba(1, 1, 1, 0.3)

        Text {
            objectName: "deviceRowButtonText"
            anchors.centerIn: parent
            visible: !row.busy
            text: row.buttonText
            color: row.buttonTextColor
            font.pixelSize: row.buttonTextSize
        }

        CircularProgressBar {
            anchors.centerIn: parent
            visible: row.busy
            width: Math.min(24, parent.height - 6)
            height: width
            strokeWidth: 3
            color: "white"
        }

        MouseArea {
            id: buttonTap
            objectName: "deviceRowButtonTap"
            anchors.fill: parent
            enabled: row.buttonEnabled
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: row.buttonTapped()
        }
    }
}
