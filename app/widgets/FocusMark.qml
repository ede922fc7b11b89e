import QtQuick

// The sign that a control has the keyboard's focus, as a focused control of any form shows it: a
// ring just outside the control's box. It fills its parent, the control.
Rectangle {
    id: mark
    objectName: "focusMark"

    property bool shown: false
    // The corner radius of the control's own box; the ring follows it at its distance.
    property real controlRadius: 0
    // White on the pages' pictures; a card of a light colour asks for a dark ring.
    property color ringColor: "white"

    readonly property real gap: 3

    visible: shown
    anchors.fill: parent
    anchors.margins: -(gap + border.width)
    radius: controlRadius > 0 ? controlRadius + gap + border.width : 0
    color: "transparent"
    border.width: 2
    border.color: ringColor
}
