import QtQuick
import Veloran

// TeachersAndStudentMicWidget::iconAndTextWidget: one entry of the beep legend, a beep icon
// at half-white and what that press means.
Row {
    id: entry

    property string text
    // An asset path ("assets/images/Bit_1.svg"); the icons are drawn in white.
    property string icon

    readonly property real hu: SizeConfig.heightUnit

    leftPadding: SizeConfig.widthUnit
    spacing: 1.5 * hu

    Image {
        anchors.verticalCenter: parent.verticalCenter
        height: 2 * entry.hu
        width: height
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        fillMode: Image.PreserveAspectFit
        opacity: 0.5
        source: SelectedBackground.assetUrl(entry.icon)
    }

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: entry.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 15
    }
}
