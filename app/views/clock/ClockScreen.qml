import QtQuick
import Veloran

// The clock page, also the screen saver: the time and the date in large type over the chosen
// background. A tap anywhere closes it.
Item {
    id: page
    objectName: "clockScreen"

    // True when the home screen's screen-saver timer opened the page: no back arrow then.
    property bool isScreenSaver: false
    readonly property var controller: ControllerRegistry.put("ClockController")

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real textMargin: 10 * (landscape ? wu : hu)

    PageBackground {
        objectName: "clockBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    // The whole page is one tap target; the bottom strip above it takes its own taps.
    MouseArea {
        objectName: "clockTapArea"
        anchors.fill: parent
        onClicked: Router.pop()
    }

    CircularProgressBar {
        objectName: "clockSpinner"
        visible: page.controller.isFirstTickPending
        anchors.centerIn: parent
        width: 48
        height: 48
        color: "white"
    }

    Column {
        objectName: "clockContent"
        visible: !page.controller.isFirstTickPending
        width: parent.width

        Item {
            width: parent.width
            height: 5 * page.hu + (backArrow.visible ? backArrow.height : 0) + 15 * page.hu

            Image {
                id: backArrow
                objectName: "clockBackArrow"
                visible: !page.isScreenSaver
                x: 5 * page.wu
                y: 5 * page.hu
                width: 7 * page.wu
                height: width
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: "qrc:/assets/icons/arrow_back.svg"
            }
        }

        Text {
            objectName: "clockTime"
            x: page.textMargin
            width: parent.width - 2 * page.textMargin
            text: page.controller.timeText
            color: "white"
            font.pixelSize: 138
            font.weight: Font.Normal
            // One line: a window too narrow for it draws it smaller.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 24
        }

        Text {
            objectName: "clockDate"
            x: page.textMargin
            width: parent.width - 2 * page.textMargin
            text: page.controller.dateText
            color: "white"
            font.pixelSize: 78
            font.weight: Font.Normal
            // One line, as the time: a long date in a narrow window is drawn smaller.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 24
        }
    }

    ErrorMessageWidget {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
    }
}
