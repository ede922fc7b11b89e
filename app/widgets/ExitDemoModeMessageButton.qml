import QtQuick
import Veloran

// ErrorMessageWidget::exitDemoModeMessageButton: the green strip whose tap leaves demo mode.
Rectangle {
    id: strip
    objectName: "exitDemoModeStrip"

    property bool landscape: SizeConfig.isLandscape

    readonly property size window: Qt.size(SizeConfig.screenWidth, SizeConfig.screenHeight)
    readonly property bool referenceWindow: ErrorMessageStrips.isReferenceWindow(landscape, window)

    width: 100 * SizeConfig.widthUnit
    height: ErrorMessageStrips.exitDemoModeHeightUnits(landscape, window, SizeConfig.isPhone) * SizeConfig.heightUnit
    color: "#4caf50"

    Text {
        objectName: "exitDemoModeText"
        anchors.fill: parent
        leftPadding: strip.referenceWindow ? 20 : 0
        bottomPadding: strip.referenceWindow ? 35 : 8
        text: "Click here to Exit Demo Mode"
        color: "white"
        font.weight: Font.Medium
        font.pixelSize: Math.max(1, 8 * SizeConfig.sp)
        font.underline: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: ErrorMessageStrips.exitDemoMode()
    }
}
