import QtQuick
import Qt5Compat.GraphicalEffects
import Veloran

// The pan/tilt/zoom pad: eight arrows in a ring (index 0 at the right, counter-clockwise), the
// power button top left, zoom in and out at the bottom corners and the home position in the
// centre. Everything it does goes through the page's state.
Item {
    id: pad
    objectName: "vistrelPad"

    required property VistrelState pageState
    // The side of the square the ring and the corners sit in.
    property real side: 300
    readonly property real box: side + 40
    readonly property real centre: box / 2
    readonly property real buttonSize: side / 6
    readonly property bool powerGreen: VistrelScreenRules.powerShownOn(VistrelViewModel.isCameraOnOff,
                                                                       VistrelViewModel.isVistrelAvailable)

    width: box
    height: box

    // One button of the pad: a white picture (or a tinted one), a green splash while pressed.
    component PadButton: Item {
        id: button
        property url icon
        property color tint: "white"
        property bool tinted: false
        property real turn: 0
        signal down()
        signal up()
        signal cancelled()
        signal tapped()

        Image {
            id: picture
            anchors.fill: parent
            source: button.icon
            // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
            sourceSize: Qt.size(width * 2, height * 2) // qmllint disable type
            rotation: button.turn
            smooth: true
            visible: !button.tinted
        }
        ColorOverlay {
            anchors.fill: picture
            source: picture
            rotation: button.turn
            color: button.tint
            visible: button.tinted
        }
        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 1.3
            height: width
            radius: width / 2
            color: Qt.rgba(99 / 255, 234 / 255, 76 / 255, 0.35)
            opacity: area.pressed ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
        MouseArea {
            id: area
            objectName: button.objectName + "Area"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: button.down()
            onReleased: button.up()
            onCanceled: button.cancelled()
            onClicked: button.tapped()
        }
    }

    Repeater {
        model: 8

        // qmllint disable unqualified
        PadButton {
            required property int index
            readonly property real angle: -index * Math.PI / 4
            readonly property real radius: (index % 2 === 0 ? 1 : 0.89) * 3 * pad.side / 8

            objectName: "vistrelArrow" + index
            icon: index % 2 === 0 ? "qrc:/assets/images/vistrel_icon/Vistrel_large_triangle_icon.svg"
                                  : "qrc:/assets/images/vistrel_icon/Vistrel_small_triangle_icon.svg"
            width: (index % 2 === 0 ? 1 : 0.8) * pad.buttonSize
            height: width
            x: pad.centre + radius * Math.cos(angle) - width / 2
            y: pad.centre + radius * Math.sin(angle) - height / 2
            turn: -index * 45 + 90
            onDown: pad.pageState.handleControlCommands(index)
            onUp: pad.pageState.arrowReleased()
            onCancelled: pad.pageState.pressCancelled()
        }
        // qmllint enable unqualified
    }

    Rectangle {
        objectName: "vistrelPowerCircle"
        x: 20
        y: 20
        width: pad.buttonSize
        height: width
        radius: width / 2
        color: "white"

        PadButton {
            id: power
            objectName: "vistrelPower"
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            icon: "qrc:/assets/images/vistrel_icon/Vistrel_power_icon.svg"
            tinted: true
            tint: pad.powerGreen ? "#2EB82E" : "#E53935"
            onTapped: pad.pageState.powerTapped()
        }
    }

    PadButton {
        objectName: "vistrelZoomIn"
        width: pad.buttonSize
        height: pad.buttonSize
        x: 20
        y: pad.box - 20 - height
        icon: "qrc:/assets/images/vistrel_icon/Vistrel_plus_icon.svg"
        onDown: pad.pageState.zoomPressed(true)
        onUp: pad.pageState.zoomReleased()
        onCancelled: pad.pageState.pressCancelled()
    }

    PadButton {
        objectName: "vistrelZoomOut"
        width: pad.buttonSize
        height: pad.buttonSize
        x: pad.box - 20 - width
        y: pad.box - 20 - height
        icon: "qrc:/assets/images/vistrel_icon/Vistrel_minus_icon.svg"
        onDown: pad.pageState.zoomPressed(false)
        onUp: pad.pageState.zoomReleased()
        onCancelled: pad.pageState.pressCancelled()
    }

    PadButton {
        objectName: "vistrelHome"
        width: pad.buttonSize
        height: pad.buttonSize
        x: pad.centre - width / 2
        y: pad.centre - height / 2
        icon: "qrc:/assets/images/vistrel_icon/Vistrel_camera_icon.svg"
        onTapped: pad.pageState.homeTapped()
    }
}
