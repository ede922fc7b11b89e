import QtQuick
import Veloran

// HomeWidgets::blurButtonWidget: the frosted icon-and-label button of the home screen's alert
// and intercom. Frosted in demo mode; otherwise dimmed while the service is unavailable, and
// frosted while engaged. Handlers: onTap, onDoubleTap.
Item {
    id: button

    property string label
    property string iconPath
    property bool isEngaged: false
    property bool isAvailable: true
    property bool landscape: SizeConfig.isLandscape
    // The item behind the button that the frosting blurs.
    property Item backdrop: null

    signal tap()
    signal doubleTap()

    readonly property int look: HomeWidgets.blurButtonLook(DemoModeStore.isDemoMode, isAvailable, isEngaged)
    readonly property real unit: landscape ? SizeConfig.widthUnit : SizeConfig.heightUnit
    readonly property real s: landscape ? SizeConfig.safeHeightUnit : SizeConfig.safeWidthUnit

    implicitWidth: 26 * unit
    implicitHeight: landscape ? 6 * SizeConfig.widthUnit : 5.5 * SizeConfig.heightUnit

    BackdropFilter {
        objectName: "blurButtonFilter"
        anchors.fill: parent
        backdrop: button.backdrop
        radius: 10
        blurStrength: button.look === HomeWidgets.Frosted ? 30 : 0
        desaturation: button.look === HomeWidgets.Dimmed ? 0.5 : 0
    }

    Rectangle {
        anchors.fill: parent
        radius: 15
        color: Qt.rgba(1, 1, 1, 0.25)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.5)
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 24
        spacing: 20

        Image {
            objectName: "blurButtonIcon"
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool vector: button.iconPath.indexOf(".svg") >= 0
            height: Math.min(5 * button.s, button.height - 20)
            width: vector ? 6.5 * button.s : implicitWidth * height / Math.max(1, implicitHeight)
            sourceSize: vector ? Qt.size(width, height) : undefined
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            source: button.iconPath ? SelectedBackground.assetUrl(button.iconPath) : ""
        }

        Text {
            objectName: "blurButtonLabel"
            anchors.verticalCenter: parent.verticalCenter
            // Inside the row, which starts after the left inset: 10 free at the right end.
            width: Math.max(0, parent.width - x - 10)
            height: button.height
            text: button.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 27
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
            maximumLineCount: 1
            verticalAlignment: Text.AlignVCenter
        }
    }

    TapArea {
        anchors.fill: parent
        onTap: button.tap()
        onDoubleTap: button.doubleTap()
    }
}
