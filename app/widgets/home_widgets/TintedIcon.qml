import QtQuick
import Qt5Compat.GraphicalEffects

// A picture drawn in one colour (vector icons of the buttons).
Item {
    id: icon

    property url source
    property color color: "white"

    Image {
        id: picture
        anchors.fill: parent
        visible: false
        source: icon.source
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        fillMode: Image.PreserveAspectFit
    }

    ColorOverlay {
        anchors.fill: picture
        source: picture
        color: icon.color
    }
}
