import QtQuick
import Veloran

// A picture at a zoom in a view no larger than the offered space (availableWidth ×
// availableHeight; unbounded by default), dragged around when it is larger, with MapObject
// elements pinned on picture coordinates. Empty until the picture has been decoded.
Item {
    id: viewport

    property alias zoom: layout.zoom
    property alias image: layout.image
    property alias objects: layout.objects
    property alias availableWidth: layout.availableWidth
    property alias availableHeight: layout.availableHeight
    // False where a view around this one pans the picture instead.
    property bool draggable: true

    implicitWidth: layout.viewSize.width
    implicitHeight: layout.viewSize.height
    clip: true

    // Only the part inside the view is drawn: the scene graph clips the scaled picture.
    Image {
        id: picture
        objectName: "mapPainter"

        // Decoded at the size it is shown, from the copy prepared for that size where there is
        // one: the picture's own pixels can be many times more than the view draws.
        // Qt 6.4's qmllint does not know that the QSize from PreparedPictures converts to a size.
        readonly property size decodeSize: PreparedPictures.scaledPixelSize(layout.image, layout.zoom) // qmllint disable type

        visible: layout.isImageLoaded
        x: layout.pictureRect.x
        y: layout.pictureRect.y
        width: layout.pictureRect.width
        height: layout.pictureRect.height
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: decodeSize // qmllint disable type
        source: PreparedPictures.sourceFor(layout.image, decodeSize)
        asynchronous: true
        cache: true
        smooth: true
        mipmap: true
        // The last decoded picture stays until the next one has arrived. The layout works in
        // the picture's own pixels, whatever size it was decoded at.
        onStatusChanged: {
            if (status === Image.Ready)
                layout.pictureSize = PreparedPictures.pixelSize(layout.image)
        }
    }

    MouseArea {
        objectName: "imageViewportDrag"
        anchors.fill: parent
        enabled: layout.isImageLoaded && viewport.draggable
        preventStealing: true

        property point last

        onPressed: (mouse) => last = Qt.point(mouse.x, mouse.y)
        onPositionChanged: (mouse) => {
            layout.handleDrag(layout.dragsHorizontally ? mouse.x - last.x : 0,
                              layout.dragsVertically ? mouse.y - last.y : 0)
            last = Qt.point(mouse.x, mouse.y)
        }
    }

    ImageViewportLayout {
        id: layout
        objectName: "imageViewportLayout"
        width: viewport.width
        height: viewport.height
    }
}
