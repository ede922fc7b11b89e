import QtQuick
import Veloran

// The teacher microphone with a label at each programmed button, and the beep legend under
// it. On a phone the two zoom and pan together (double tap, pinch); elsewhere the picture is
// shown at a zoom chosen from the window's proportions. Built anew for every new set of labels
// and window size: the picture view keeps the labels and zoom of its first build.
Item {
    id: picture

    // TeacherMicButtonPicture.labels.
    property var labelData: []
    property bool landscape: SizeConfig.isLandscape
    property bool phone: SizeConfig.isPhone
    property real availableHeight: Infinity
    // The transformation of the phone form; it lives as long as the page.
    property TeacherMicZoom zoom

    property list<MapObject> labels

    readonly property real windowWidth: SizeConfig.screenWidth
    readonly property real windowHeight: SizeConfig.screenHeight
    readonly property real pixelRatio: SizeConfig.devicePixelRatio
    readonly property real pictureZoom: phone
        ? TeacherMicPictureLayout.zoomForPhone(windowWidth, windowHeight, pixelRatio)
        : TeacherMicPictureLayout.zoomForOtherDevice(windowWidth, windowHeight, pixelRatio)

    implicitHeight: loader.item ? (loader.item as Item).implicitHeight : 0

    Component.onCompleted: {
        TeacherMicPictureLayout.logLayout(windowWidth, windowHeight, pixelRatio, phone)
        const made = []
        for (let i = 0; i < labelData.length; ++i)
            made.push(pinnedLabel.createObject(stash, { content: labelData[i], objectName: "pinnedLabel" + i }))
        labels = made
        loader.active = true
    }

    // Owns the labels and hides them until the picture view takes them over.
    Item {
        id: stash
        visible: false
    }

    // qmllint disable unqualified
    Component {
        id: pinnedLabel

        MapObject {
            property var content
            offset: content.offset

            MicButtonLabel {
                content: parent.content
                landscape: picture.landscape
                availableWidth: picture.width
            }
        }
    }
    // qmllint enable unqualified

    Loader {
        id: loader
        active: false
        width: parent.width
        sourceComponent: picture.phone ? zoomable : fixed
    }

    // buildImageForOtherDevice.
    // qmllint disable unqualified
    Component {
        id: fixed

        Column {
            objectName: "labelledPictureFixed"
            width: picture.width

            ImageWithLoader {
                objectName: "labelledPictureView"
                anchors.horizontalCenter: parent.horizontalCenter
                width: implicitWidth
                height: implicitHeight
                zoom: picture.pictureZoom
                objects: picture.labels
                availableWidth: picture.width
                availableHeight: Math.max(1, picture.availableHeight - fixedLegend.height)
            }

            DividerBeepText {
                id: fixedLegend
                width: parent.width
            }
        }
    }
    // qmllint enable unqualified

    // buildImage: the picture and the legend inside the zoomable viewer.
    // qmllint disable unqualified
    Component {
        id: zoomable

        Item {
            id: viewer
            objectName: "labelledPictureZoomable"
            width: picture.width
            height: Math.min(content.implicitHeight, picture.availableHeight)
            implicitHeight: height
            clip: true

            Binding {
                target: picture.zoom
                property: "viewportSize"
                value: Qt.size(viewer.width, viewer.height)
            }

            Item {
                id: content
                objectName: "labelledPictureZoomContent"
                width: viewer.width
                implicitHeight: column.implicitHeight
                height: implicitHeight
                transform: Matrix4x4 { matrix: picture.zoom.transformation }

                Column {
                    id: column
                    width: parent.width

                    ImageWithLoader {
                        objectName: "labelledPictureView"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: implicitWidth
                        height: implicitHeight
                        zoom: picture.pictureZoom
                        objects: picture.labels
                        availableWidth: picture.width
                        availableHeight: Math.max(1, picture.availableHeight - zoomLegend.height)
                        // The viewer pans the zoomed picture; its own drag would take the press.
                        draggable: false
                    }

                    DividerBeepText {
                        id: zoomLegend
                        width: parent.width
                    }
                }
            }

            // The gesture layer: taps and pinches over the whole viewer.
            Item {
                anchors.fill: parent

                // The presses go to the zoom, which tells a double tap however long each press
                // is held. No hold is a long press here (0 would make every press one): a day.
                TapHandler {
                    longPressThreshold: 24 * 60 * 60
                    onPressedChanged: {
                        if (pressed)
                            picture.zoom.pressed(point.position)
                    }
                    onTapped: picture.zoom.tapped()
                    onCanceled: picture.zoom.pressCancelled()
                }

                // Drags pan the zoomed picture, with the mouse as with a finger.
                DragHandler {
                    target: null
                    property point last
                    onActiveChanged: {
                        if (active) {
                            // From where the finger went down: the drag threshold moves the picture too.
                            last = centroid.pressPosition
                            picture.zoom.gestureStart()
                        } else {
                            picture.zoom.gestureEnd()
                        }
                    }
                    onCentroidChanged: {
                        if (!active)
                            return
                        const now = centroid.position
                        picture.zoom.gesturePan(Qt.point(now.x - last.x, now.y - last.y))
                        last = now
                    }
                }

                PinchHandler {
                    target: null
                    property real lastScale: 1
                    onActiveChanged: {
                        lastScale = 1
                        if (active)
                            picture.zoom.gestureStart()
                        else
                            picture.zoom.gestureEnd()
                    }
                    onScaleChanged: {
                        if (!active)
                            return
                        picture.zoom.gestureScale(scale / lastScale, centroid.position)
                        lastScale = scale
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
