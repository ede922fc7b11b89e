import QtQuick
import QtQuick.Shapes
import Veloran

// circularProgressBar: an indeterminate spinner in a box of the item's width and height; its
// parent centres it (anchors.centerIn) in the space it gives.
Item {
    id: spinner

    property real strokeWidth: 4
    property color color: AppTheme.primaryColor

    implicitWidth: 36
    implicitHeight: 36

    readonly property real radius: Math.max(0, (Math.min(width, height) - strokeWidth) / 2)

    Shape {
        id: ring
        anchors.centerIn: parent
        width: spinner.radius * 2 + spinner.strokeWidth
        height: width

        property real sweep: 40

        ShapePath {
            strokeColor: spinner.color
            strokeWidth: spinner.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: spinner.radius
                radiusY: spinner.radius
                startAngle: -90
                sweepAngle: ring.sweep
            }
        }

        // Driven from the GUI thread with the sweep: a render-thread animator asks for frames
        // as fast as the swap returns, which where the swap does not wait for the screen (a
        // software renderer) means the whole window redrawn hundreds of times a second.
        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: 1330
            loops: Animation.Infinite
            running: spinner.visible
        }

        SequentialAnimation on sweep {
            loops: Animation.Infinite
            running: spinner.visible
            NumberAnimation { from: 40; to: 270; duration: 665; easing.type: Easing.InOutCubic }
            NumberAnimation { from: 270; to: 40; duration: 665; easing.type: Easing.InOutCubic }
        }
    }
}
