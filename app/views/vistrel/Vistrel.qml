import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The camera page: the live video with its status overlay, the camera selector, the
// pan/tilt/zoom pad, the presets and the strips. Everything it does goes through
// VistrelState; it only lays out and binds.
Item {
    id: page
    objectName: "vistrelPage"

    property string screenName: "Vistrel"

    readonly property bool landscape: width > height
    readonly property bool demo: DemoModeStore.isDemoMode
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property VistrelController controller: vistrelState.vistrelController
    readonly property real boxWidth: (landscape ? 60 : 80) * wu
    readonly property real padSide: 30 * (landscape ? wu : hu)
    readonly property int overlay: VistrelScreenRules.overlay(
        demo, VistrelViewModel.isVistrelAvailable,
        // Qt 6.4's qmllint does not know the array methods of a QStringList.
        ConstantList.checkCameraIp.indexOf(GetIpAddressFromTextfeild.getvistrelValue) >= 0, // qmllint disable type
        VistrelViewModel.isCameraOnOff)

    VistrelState {
        id: vistrelState
        page: page
    }

    Component.onCompleted: {
        SizeConfig.init(page)
        vistrelState.start(page.landscape)
    }
    Component.onDestruction: vistrelState.close()
    onLandscapeChanged: vistrelState.metricsChanged(page.landscape)

    PageBackground {
        objectName: "vistrelBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    Flickable {
        id: list
        objectName: "vistrelList"
        anchors.fill: parent
        anchors.topMargin: (page.landscape ? 14 : 11) * page.hu
        anchors.bottomMargin: page.demo ? 5 * page.wu : 0
        contentWidth: width
        // The end scrolls clear of the strip, which is taller than the list's margin for it.
        contentHeight: content.height + Math.max(0, strips.height - anchors.bottomMargin)
        flickableDirection: Flickable.VerticalFlick
        clip: true

        ScrollBar.vertical: PageScrollBar {
            objectName: "vistrelScrollBar"
        }

        Column {
            id: content
            width: list.width

            Loader {
                anchors.horizontalCenter: parent.horizontalCenter
                sourceComponent: page.landscape ? landscapeTop : portraitTop
            }

            PresetRow {
                id: presets
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(contentWidth, list.width)
                controller: page.controller
                landscape: page.landscape
                onEditRequested: (row, label) => editDialog.edit(row, label)
            }

            Text {
                objectName: "presetHint"
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 8
                text: "Press and hold for options"
                color: "white"
                font.pixelSize: 13
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: landscapeTop
        Row {
            spacing: 2 * page.wu
            Column {
                spacing: page.hu
                Loader { sourceComponent: cameraSelector }
                Loader { sourceComponent: videoBox }
            }
            VistrelPad {
                pageState: vistrelState
                side: page.padSide
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: portraitTop
        Column {
            Loader { sourceComponent: cameraSelector }
            Item { width: 1; height: 20 }
            Loader { sourceComponent: videoBox }
            Item { width: 1; height: 4 * page.wu }
            VistrelPad {
                anchors.horizontalCenter: parent.horizontalCenter
                pageState: vistrelState
                side: page.padSide
            }
            Item { width: 1; height: 5 * page.wu }
        }
    }
    // qmllint enable unqualified

    // The room's cameras, shown when there are two or more.
    // qmllint disable unqualified
    Component {
        id: cameraSelector
        ListView {
        id: selector
        objectName: "cameraSelector"
        visible: count >= 2
        width: page.boxWidth
        // The buttons, and under them the scroll bar while more cameras exist than show.
        height: visible ? 4 * (page.landscape ? page.wu : page.hu) + 12 + (cameraScrollBar.visible ? cameraScrollBar.height : 0) : 0
        orientation: ListView.Horizontal
        clip: true
        model: page.controller.cameraList.length >= 2 ? page.controller.cameraList : []

        // The chosen camera stays in sight: in a new list (the page opening, a tap on a camera),
        // in a new layout (the window turned) and in a new width (the window resized).
        function showChosen() {
            Qt.callLater(() => selector.positionViewAtIndex(HomeWidgets.chosenCameraRow(selector.model), ListView.Contain)) // qmllint disable type
        }
        Component.onCompleted: showChosen()
        onModelChanged: showChosen()
        onWidthChanged: showChosen()

        ScrollBar.horizontal: PageScrollBar {
            id: cameraScrollBar
            objectName: "cameraScrollBar"
        }
        SidewaysWheel {
            target: selector
        }

        delegate: CameraButtonWidget {
            required property var modelData
            required property int index
            objectName: "cameraButton" + index
            label: modelData.cameraName
            isSelected: modelData.isCameraSelected
            isCameraFetching: VistrelViewModel.isCameraFetching
            landscape: page.landscape
            onTap: vistrelState.cameraTapped(index)
        }
        }
    }
    // qmllint enable unqualified

    // The video in a white frame, the status overlay over it and the caption below.
    // qmllint disable unqualified
    Component {
        id: videoBox
        Column {
        spacing: 6
        Rectangle {
            objectName: "videoBox"
            width: page.boxWidth
            height: width * 9 / 16 + 5
            radius: 10
            color: "black"
            border.color: "white"
            border.width: 5

            Image {
                objectName: "vistrelDemoPicture"
                visible: page.demo
                anchors.centerIn: parent
                width: parent.width - 10
                height: width * 9 / 16
                source: page.demo ? "qrc:/assets/images/vistrel_icon/Vistrel_demo.png" : ""
                fillMode: Image.PreserveAspectFit
            }

            VideoView {
                id: video
                objectName: "vistrelVideo"
                visible: !page.demo
                anchors.centerIn: parent
                width: parent.width - 10
                height: width * 9 / 16
                controller: page.demo ? null : vistrelState.controller
                // Nothing of the picture shows through the opaque overlay.
                covered: statusOverlay.visible
            }

            Rectangle {
                id: statusOverlay
                objectName: "vistrelOverlay"
                // Over the whole video, to the pixel: an overlay a fraction shorter left a line of
                // the picture showing at its top.
                x: Math.floor(video.x)
                y: Math.floor(video.y)
                width: Math.ceil(video.x + video.width) - x
                height: Math.ceil(video.y + video.height) - y
                color: "black"
                visible: page.overlay !== VistrelScreenRules.NoOverlay

                Text {
                    objectName: "vistrelOverlayText"
                    anchors.centerIn: parent
                    text: VistrelScreenRules.overlayText(page.overlay)
                    color: "white"
                    font.pixelSize: Math.max(12, 6 * SizeConfig.sp)
                }
            }
        }

        Text {
            objectName: "vistrelCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "When using Network stream video will be delayed"
            color: "white"
            font.pixelSize: 13
        }
        }
    }
    // qmllint enable unqualified

    TitleAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "Vistrel"
        onHelpTap: help.open()
    }

    ErrorMessageWidget {
        id: strips
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
    }

    PresetEditDialog {
        id: editDialog
        controller: page.controller
    }

    HelpDialog {
        id: help
        screenName: page.screenName
        verticalInset: 8 * page.hu
    }
}
