import QtQuick
import Qt5Compat.GraphicalEffects
import Veloran

// One audio option of the teacher-microphone page: its badge, its name and a check box.
Item {
    id: row

    property string title
    property string icon
    property alias value: checkBox.value
    property alias displayOnly: checkBox.displayOnly
    property bool phone: SizeConfig.isPhone

    signal changed(bool newValue)

    readonly property real iconBox: phone ? 30 : 40

    implicitHeight: Math.max(iconBox, checkBox.height, label.implicitHeight)

    DropShadow {
        anchors.fill: badge
        source: badge
        horizontalOffset: 2
        verticalOffset: 2
        radius: 2
        samples: 5
        color: Qt.rgba(0, 0, 0, 0.5)
    }

    Image {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        width: row.iconBox
        height: row.iconBox
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(width * 2, height * 2) // qmllint disable type
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        source: SelectedBackground.assetUrl(row.icon)
    }

    Text {
        id: label
        objectName: "optionTitle"
        anchors.left: badge.right
        anchors.leftMargin: 10
        anchors.right: checkBox.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.title
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: row.phone ? 12 : 17
        wrapMode: Text.WordWrap
    }

    CustomCheckBox {
        id: checkBox
        objectName: row.objectName + "CheckBox"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        onChanged: (newValue) => row.changed(newValue)
    }
}
