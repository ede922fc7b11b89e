import QtQuick
import Veloran

// The classroom faceplate on the zoomable viewport with the names of the programmed events
// pinned beside its Diamond and Circle keys; a text in place of it when there are no events.
// The viewport keeps the labels and zoom it was built with, so it is built anew when they change.
Item {
    id: labelled

    property var controller
    property bool landscape: SizeConfig.isLandscape

    readonly property int facePlateID: CorvelStore.facePlateID
    readonly property url picture: SelectedBackground.assetUrl(CorvelFaceplateLayout.classroomLabelledPicture(facePlateID))
    readonly property real zoom: CorvelFaceplateLayout.fittedZoom(
        CorvelFaceplateLayout.classroomZoom(
            facePlateID, SizeConfig.screenWidth / Math.max(1, SizeConfig.screenHeight * SizeConfig.devicePixelRatio)),
        CorvelFaceplateLayout.classroomLabelledPicture(facePlateID), Qt.size(width, height), SizeConfig.devicePixelRatio)
    readonly property int labelState: controller ? controller.labelState : CorvelDeviceController.FailedToLoad
    readonly property var labels: controller ? controller.eventLabels : []

    // The labels of the current build; the viewport takes them when it is built.
    property list<MapObject> made

    function rebuild() {
        holder.active = false
        const old = []
        for (let i = 0; i < made.length; ++i)
            old.push(made[i])
        made = []
        for (const label of old)
            label.destroy()
        if (!visible || labelState !== CorvelDeviceController.Labels)
            return
        made = labels.map(label => labelComponent.createObject(labelled, { label: label, landscape: labelled.landscape }))
        holder.active = true
    }

    // Qt 6.4's qmllint takes Qt.callLater for a property, not a method.
    // qmllint disable type
    onLabelsChanged: Qt.callLater(rebuild)
    onZoomChanged: Qt.callLater(rebuild)
    onPictureChanged: Qt.callLater(rebuild)
    onLandscapeChanged: Qt.callLater(rebuild)
    onVisibleChanged: Qt.callLater(rebuild)
    onLabelStateChanged: Qt.callLater(rebuild)
    // qmllint enable type
    Component.onCompleted: rebuild()

    Text {
        objectName: "corvelLabelsMessage"
        anchors.centerIn: parent
        visible: labelled.labelState !== CorvelDeviceController.Labels
        text: labelled.labelState === CorvelDeviceController.FailedToLoad ? "Failed to load events."
                                                                         : "No events available."
        color: "white"
        font.pixelSize: 22
    }

    Loader {
        id: holder
        anchors.fill: parent
        active: false

        // qmllint disable unqualified
        sourceComponent: Item {
            ZoomContainer {
                objectName: "corvelZoomContainer"
                anchors.centerIn: parent
                zoom: labelled.zoom
                image: labelled.picture
                objects: labelled.made
                availableWidth: labelled.width
                availableHeight: labelled.height
            }
        }
        // qmllint enable unqualified
    }

    Component {
        id: labelComponent

        MapObject {
            id: pin
            objectName: "corvelEventLabel"

            property var label
            property bool landscape

            offset: Qt.point(label.x, label.y)

            Row {
                spacing: pin.landscape ? pin.label.landscapeGap : pin.label.portraitGapUnits * SizeConfig.heightUnit

                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                    sourceSize: Qt.size(14, 14) // qmllint disable type
                    source: SelectedBackground.assetUrl(pin.label.icon)
                }

                Text {
                    objectName: "corvelEventLabelText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: pin.label.name
                    textFormat: Text.PlainText
                    color: "white"
                    font.weight: Font.Medium
                    font.pixelSize: pin.label.fontSize
                }
            }
        }
    }
}
