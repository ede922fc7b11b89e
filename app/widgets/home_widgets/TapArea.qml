import QtQuick

// The tap of a home-screen control. Where the control has a double tap (handlesDoubleTap), a tap
// is reported only once no second tap followed within the double-click interval, and a double tap
// runs only onDoubleTap. Every other control reports each tap at once, at any rhythm: a
// MouseArea would take a quick second tap as its double click and report no tap for it.
Item {
    id: area

    property bool handlesDoubleTap: true
    readonly property bool pressed: taps.pressed

    signal tap()
    signal doubleTap()

    TapHandler {
        id: taps
        cursorShape: Qt.PointingHandCursor
        // The press is the control's alone, as a MouseArea's is, and a tap counts where it is let
        // go within the control.
        gesturePolicy: TapHandler.ReleaseWithinBounds
        // Taps count in pairs: the second of each pair within the interval is the double tap.
        onTapped: {
            if (!area.handlesDoubleTap) {
                area.tap()
            } else if (taps.tapCount % 2 === 1) {
                pendingTap.restart()
            } else {
                pendingTap.stop()
                area.doubleTap()
            }
        }
    }

    Timer {
        id: pendingTap
        // Qt 6.4's qmllint has no type for Qt.styleHints.
        interval: Qt.styleHints.mouseDoubleClickInterval // qmllint disable type
        onTriggered: area.tap()
    }
}
