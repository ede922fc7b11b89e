import QtQuick
import Veloran

// One legend line (commonStaticImage): the light in its colour pattern and what it means.
Item {
    id: line
    objectName: "glimraLegendLine"

    property string picture
    property string label

    readonly property real pictureSize: SizeConfig.isPhone ? 34 : 48

    implicitHeight: pictureSize

    Image {
        id: light
        objectName: "glimraLegendPicture"
        width: line.pictureSize
        height: line.pictureSize
        source: SelectedBackground.assetUrl(line.picture)
        sourceSize: Qt.size(2 * width, 2 * height)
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
