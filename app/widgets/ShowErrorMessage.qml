import QtQuick
import Veloran

// ErrorMessageWidget::showErrorMessage: a red strip across the page with the given text.
Rectangle {
    property alias text: label.text
    property real heightUnits: 6

    width: 100 * SizeConfig.widthUnit
    height: heightUnits * SizeConfig.heightUnit
    color: AppTheme.failureBarColor

    Text {
        id: label
        objectName: "errorStripText"
        anchors.fill: parent
        leftPadding: 20
        textFormat: Text.PlainText
        color: "white"
        font.weight: Font.Medium
        font.pixelSize: Math.max(1, 8 * SizeConfig.sp)
        verticalAlignment: Text.AlignVCenter
        // Long texts take a second line before they are cut.
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
