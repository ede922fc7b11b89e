import QtQuick
import Veloran

// HomeWidgets::blurTextButtonWidget: the large translucent text buttons of the sign-in screen
// (its backdrop blur has strength 0, so nothing behind it is blurred). Handler: onTap.
Item {
    id: button

    property string label
    property bool landscape: SizeConfig.isLandscape

    signal tap()

    implicitWidth: landscape ? 250 : 21 * SizeConfig.heightUnit
    implicitHeight: landscape ? 50 : 4.2 * SizeConfig.heightUnit

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.25)
        border.width: 1
        border.color: "white"
    }

    Text {
        objectName: "blurTextButtonLabel"
        anchors.fill: parent
        anchors.margins: 4
        text: button.label
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 20
        fontSizeMode: Text.Fit
        minimumPixelSize: 8
        maximumLineCount: 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tap()
    }
}
