import QtQuick
import Veloran

// Holds one ImageViewport with the zoom and the elements of its first build; only a new
// picture source is passed on. A page that needs another zoom or other elements builds a new
// holder.
Item {
    id: container

    property real zoom: 1
    property url image
    property list<MapObject> objects
    property real availableWidth: Infinity
    property real availableHeight: Infinity
    property bool draggable: true

    // Starts as the first zoom; the binding is dropped once built.
    property real _keptZoom: zoom

    implicitWidth: viewport.implicitWidth
    implicitHeight: viewport.implicitHeight

    Component.onCompleted: _keptZoom = _keptZoom

    ImageViewport {
        id: viewport
        objectName: "zoomContainerViewport"
        anchors.centerIn: parent
        width: implicitWidth
        height: implicitHeight
        zoom: container._keptZoom
        image: container.image
        // Qt 6.4's qmllint takes the aliased list for a list of QObject; both sides hold MapObjects.
        objects: container.objects // qmllint disable type
        availableWidth: container.availableWidth
        availableHeight: container.availableHeight
        draggable: container.draggable
    }
}
