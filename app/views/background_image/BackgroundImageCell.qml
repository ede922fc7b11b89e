import QtQuick
import Veloran

// One picture of the chooser: its thumbnail, the tick on the current background, and a tap that
// makes it the background.
Item {
    id: cell

    required property int index
    required property var modelData
    required property var controller

    readonly property bool isCurrent: modelData.isCheck === 1

    objectName: "backgroundCell_" + index

    // Building a cell starts decoding its full picture, so a choice shows at once.
    Component.onCompleted: {
        if (cell.controller.isLoading[cell.index] !== true)
            cell.controller.loadImage(cell.index)
    }

    Image {
        objectName: "backgroundThumbnail"
        anchors.fill: parent
        source: SelectedBackground.assetUrl(cell.modelData.thumbnailImageUrl)
        fillMode: Image.PreserveAspectCrop
        smooth: true
        mipmap: true
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, cell.isCurrent ? 0.9 : 0.35)
        border.width: cell.isCurrent ? 2 : 1
    }

    MouseArea {
        objectName: "backgroundCellTap"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: cell.controller.insertAndUpdateImageList(cell.index)
    }

    // checkBox: the tick is a control of its own, and tapping it changes nothing.
    Image {
        objectName: "backgroundCheckBox"
        visible: cell.isCurrent
        anchors.top: parent.top
        anchors.topMargin: 1.5 * SizeConfig.heightUnit
        anchors.right: parent.right
        anchors.rightMargin: 0.5 * SizeConfig.widthUnit
        width: Math.max(24, 3 * (SizeConfig.isLandscape ? SizeConfig.widthUnit : SizeConfig.heightUnit))
        height: width
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(width, height) // qmllint disable type
        source: "qrc:/assets/icons/check_circle.svg"

        MouseArea {
            anchors.fill: parent
        }
    }
}
