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

    // Painted as one picture: this button is on the first screen, which then draws only
    // pictures (see PaintedLabelBox).
    PaintedLabelBox {
        objectName: "blurTextButtonLabel"
        anchors.fill: parent
        text: button.label
        boxColor: Qt.rgba(1, 1, 1, 0.25)
        borderColor: "white"
        borderWidth: 1
        radius: 10
        padding: 4
        textColor: "white"
        pixelSize: 20
        minimumPixelSize: 8
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tap()
    }
}
