import QtQuick
import Veloran

// One legend line (commonStaticImage): the light in its colour pattern and what it means.
Item {
    id: line
    objectName: "glimraLegendLine"

    property string picture
    property string label

    // Smaller on a low window, so that the left column's three boxes show whole at the default
    // window size.
    readonly property real pictureSize: SizeConfig.isPhone ? 34 : Math.min(48, 4.6 * SizeConfig.heightUnit)

    implicitHeight: pictureSize

    Image {
        id: light
        objectName: "glimraLegendPicture"
        width: line.pictureSize
        height: line.pictureSize
        source: SelectedBackground.assetUrl(line.picture)
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(2 * width, 2 * height) // qmllint disable type
        fillMode: Image.PreserveAspectFit
        smooth: true
        asynchronous: true
    }

    Text {
        objectName: "glimraLegendLabel"
        anchors.left: light.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.verticalCenter: light.verticalCenter
        text: line.label
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 20
        maximumLineCount: 1
        elide: Text.ElideRight
    }
}
