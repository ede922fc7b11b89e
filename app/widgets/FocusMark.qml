import QtQuick

// The sign that a control has the keyboard's focus, as a focused control of any form shows it: a
// ring just outside the control's box. It fills its parent, the control.
Rectangle {
    objectName: "focusMark"

    property bool shown: false
    // The corner radius of the control's own box; the ring follows it at its distance.
    property real controlRadius: 0

    readonly property real gap: 3

    visible: shown
    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: controlRadius > 0 ? controlRadius + gap + border.width : 0
    color: "transparent"
    border.width: 2
    // On the pages' pictures, as their texts are.
    border.color: "white"
}
