import QtQuick
import Veloran

// A picture drawn in one colour (vector icons of the buttons), tinted as it is decoded
// (PaintedPictures). The colour's alpha is the picture's opacity.
Item {
    id: icon

    property url source
    property color color: "white"

    Image {
        anchors.fill: parent
        source: PaintedPictures.tinted(icon.source, icon.color)
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        fillMode: Image.PreserveAspectFit
    }
}
