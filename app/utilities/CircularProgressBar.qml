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

        // Stepped about 30 times a second by a timer on the GUI thread rather than by animations,
        // which ask for a frame at every vsync: each frame redraws the whole window, which on
        // a software renderer costs as much as the page itself, and a spinner turning 30 times a
        // second looks no different.
        readonly property int period: 1330
        property real phase: 0
        rotation: 360 * phase
        readonly property real sweep: {
            // Out and back over one turn, easing in and out (cubic) each way.
            const half = phase < 0.5 ? phase * 2 : (phase - 0.5) * 2
            const eased = half < 0.5 ? 4 * half * half * half : 1 - Math.pow(-2 * half + 2, 3) / 2
            return phase < 0.5 ? 40 + 230 * eased : 270 - 230 * eased
        }

        // The phase follows the clock, so a late tick skips ahead rather than slowing the turn.
        Timer {
            interval: 33
            repeat: true
            running: spinner.visible
            onTriggered: ring.phase = (Date.now() % ring.period) / ring.period
        }
    }
}
