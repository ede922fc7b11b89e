import QtQuick

// _TeacherMicState::customCheckBox: shows `value`; a tap asks for the opposite through
// `changed`, and the box follows only when the value it shows changes. A display-only box is
// drawn at half-white and ignores taps.
Rectangle {
    id: box

    property bool value: false
    property bool displayOnly: false

    signal changed(bool newValue)

    width: 30
    height: 30
    radius: 4
    color: "transparent"
    border.width: 3
    border.color: displayOnly ? Qt.rgba(1, 1, 1, 0.5) : "white"

    Image {
        objectName: "checkBoxTick"
        anchors.centerIn: parent
        visible: box.value
        width: 20
        height: 20
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(20, 20) // qmllint disable type
        opacity: box.displayOnly ? 0.5 : 1
        source: "qrc:/assets/icons/check.svg"
    }

    MouseArea {
        anchors.fill: parent
        enabled: !box.displayOnly
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: box.changed(!box.value)
    }
}
