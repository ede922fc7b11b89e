import QtQuick

// Tells a tap from a double tap: a tap is reported only once no second tap followed within
// the double-click interval, and a double tap runs only onDoubleTap.
MouseArea {
    id: area

    property bool handlesDoubleTap: true

    signal tap()
    signal doubleTap()

    cursorShape: Qt.PointingHandCursor

    Timer {
        id: pendingTap
        // Qt 6.4's qmllint has no type for Qt.styleHints.
        interval: Qt.styleHints.mouseDoubleClickInterval // qmllint disable type
        onTriggered: area.tap()
    }

    onClicked: {
        if (area.handlesDoubleTap)
            pendingTap.restart()
        else
            area.tap()
    }
    onDoubleClicked: {
        if (!area.handlesDoubleTap)
            return
        pendingTap.stop()
        area.doubleTap()
    }
}
