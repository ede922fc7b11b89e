import QtQuick
import Veloran

// The teacher-microphone picture with its pinned descriptions: a white spinner until the
// picture is in the image cache (for ever when it cannot be loaded), then a ZoomContainer.
Item {
    id: loaderView

    property list<MapObject> objects
    property real zoom: 1
    property real availableWidth: Infinity
    property real availableHeight: Infinity
    property bool draggable: true

    property bool isLoaded: false
    readonly property url imageProvider: SelectedBackground.assetUrl("assets/images/TeacherMic_info_latest.webp")
    // Qt 6.4's qmllint does not know that the QSize from PreparedPictures converts to a size.
    readonly property size decodeSize: PreparedPictures.scaledPixelSize(imageProvider, zoom) // qmllint disable type

    implicitWidth: holder.item ? (holder.item as Item).implicitWidth : spinner.width
    implicitHeight: holder.item ? (holder.item as Item).implicitHeight : spinner.height

    // Keeps the picture decoded in the image cache for the view: the same source at the same
    // size as the view decodes it at this zoom (ImageViewport).
    Image {
        id: precache
        visible: false
        asynchronous: true
        cache: true
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: loaderView.decodeSize // qmllint disable type
        source: PreparedPictures.sourceFor(loaderView.imageProvider, loaderView.decodeSize)
        onStatusChanged: {
            if (status === Image.Ready)
                loaderView.isLoaded = true
            else if (status === Image.Error)
                loaderView.isLoaded = false
        }
    }

    CircularProgressBar {
        id: spinner
        objectName: "imageWithLoaderSpinner"
        visible: !loaderView.isLoaded
        anchors.centerIn: parent
        color: "white"
    }

    Loader {
        id: holder
        anchors.centerIn: parent
        active: loaderView.isLoaded
        // qmllint disable unqualified
        sourceComponent: ZoomContainer {
            objectName: "imageWithLoaderContainer"
            zoom: loaderView.zoom
            image: loaderView.imageProvider
            objects: loaderView.objects
            availableWidth: loaderView.availableWidth
            availableHeight: loaderView.availableHeight
            draggable: loaderView.draggable
        }
        // qmllint enable unqualified
    }
}
