import QtQuick
import QtQuick.Controls.Basic

// The one sign throughout the program that a view holds more than it shows: a thin bar along its
// edge, there from the start (not only while it is scrolled) and only while the content is larger
// than the view. It can be dragged.
ScrollBar {
    id: bar

    // On a light surface (the help popup) the bar is drawn in greys.
    property bool lightSurface: false

    policy: ScrollBar.AlwaysOn
    visible: policy !== ScrollBar.AlwaysOff && size < 1.0
    padding: 2

    contentItem: Rectangle {
        implicitWidth: 6
        implicitHeight: 6
        radius: 3
        color: bar.lightSurface ? (bar.pressed ? "#757575" : "#9e9e9e") : Qt.rgba(1, 1, 1, bar.pressed ? 0.9 : 0.7)
    }

    background: Rectangle {
        implicitWidth: 10
        implicitHeight: 10
        radius: 5
        color: bar.lightSurface ? "#eeeeee" : Qt.rgba(1, 1, 1, 0.18)
    }
}
