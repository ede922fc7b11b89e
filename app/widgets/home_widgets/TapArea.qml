import QtQuick

// The tap of a control. Where the control has a double tap (handlesDoubleTap), a tap is reported
// only once no second tap followed within the double-click interval, and a double tap runs only
// onDoubleTap. Every other control reports each tap at once, at any rhythm: a MouseArea would
// take a quick second tap as its double click and report no tap for it. A press let go within
// the control is a tap however long it was held; one let go outside it is none.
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
        // No hold is a long press here: a teacher at a touch panel or with a slow hand holds a
        // tap longer than the platform's press-and-hold time, after which a TapHandler reports
        // no tap. Qt 6.4 cannot turn the long press off (0 makes every press one), so it lies
        // beyond any hold: a day.
        longPressThreshold: 24 * 60 * 60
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
