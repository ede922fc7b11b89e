import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The numbered steps of the pairing and registration pages: in a landscape window two columns
// (steps 1 and 2 side by side, 3 and 4 under them), in portrait one. They sit in the middle of the
// view while they fit; in a small window the view scrolls them, with the bar that says so, and
// never draws them over the page's heading or its bottom note. Tab's focus scrolls into sight.
Flickable {
    id: steps

    property bool landscape: true
    property real columnSpacing: 0
    property real rowSpacing: 0
    // The width of one step in the arrangement shown.
    readonly property real stepWidth: landscape ? (width - columnSpacing) / 2 : width
    default property alias content: grid.data

    clip: true
    contentWidth: width
    // Room under the last row for the shadows of its buttons.
    contentHeight: Math.max(height, grid.height + 12)
    boundsBehavior: Flickable.StopAtBounds

    // In the page's margin right of the view, clear of the steps' texts.
    ScrollBar.vertical: PageScrollBar {
        objectName: steps.objectName + "ScrollBar"
        parent: steps.parent
        x: steps.x + steps.width + 4
        y: steps.y
        height: steps.height
    }

    KeepFocusInView {
        view: steps
    }

    Grid {
        id: grid
        objectName: steps.objectName + "Grid"
        y: Math.max(0, (steps.height - height) / 2)
        columns: steps.landscape ? 2 : 1
        columnSpacing: steps.columnSpacing
        rowSpacing: steps.rowSpacing
    }
}
