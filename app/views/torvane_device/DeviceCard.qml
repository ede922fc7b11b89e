import QtQuick
import Veloran

// One device card of the base-station information page: the picture, with the name or the
// audio system's logo beside it (landscape) or under it (portrait).
Item {
    id: card

    // A DeviceListModel as a map.
    property var device
    property string modelCode
    property int facePlateID: -1
    property bool landscape: SizeConfig.isLandscape

    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool raster: DeviceCardLayout.isRasterPicture(modelCode)
    readonly property bool logo: DeviceCardLayout.showsLogo(modelCode)
    readonly property real pictureHeight: DeviceCardLayout.pictureHeightUnits(modelCode, landscape, SizeConfig.isPhone) * hu
    readonly property real portraitPictureWidth: DeviceCardLayout.portraitPictureWidthUnits(facePlateID) * hu

    implicitHeight: landscape ? Math.max(pictureBox.height, caption.height) : pictureBox.height + caption.height + 1 * hu

    Item {
        id: pictureBox
        objectName: "deviceCardPicture"
        width: card.landscape ? 32 * card.wu : (card.portraitPictureWidth > 0 ? card.portraitPictureWidth : card.width)
        height: card.pictureHeight
        x: card.landscape ? Math.max(0, (card.width - width - gap.width - caption.width) / 2)
                          : (card.width - width) / 2

        Image {
            id: picture
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            smooth: true
            mipmap: true
            // Vector pictures are drawn at the size they are shown.
            sourceSize: card.raster ? undefined : Qt.size(width, height)
            source: card.device.imageUrl.length > 0 ? SelectedBackground.assetUrl(card.device.imageUrl) : ""
        }

        CircularProgressBar {
            anchors.centerIn: parent
            width: 24
            height: 24
            strokeWidth: 3
            visible: !card.raster && card.device.imageUrl.length > 0 && picture.status === Image.Loading
            color: "white"
        }
    }

    Item {
        id: gap
        width: card.landscape ? DeviceCardLayout.landscapeGapUnits(card.facePlateID) * card.wu : 0
    }

    Item {
        id: caption
        x: card.landscape ? pictureBox.x + pictureBox.width + gap.width : (card.width - width) / 2
        y: card.landscape ? (card.height - height) / 2 : pictureBox.height + 1 * card.hu
        width: card.logo ? logoImage.width : Math.min(name.implicitWidth, card.landscape ? 40 * card.wu : card.width)
        height: card.logo ? logoImage.height : name.height

        Image {
            id: logoImage
            objectName: "deviceCardLogo"
            visible: card.logo
            height: card.landscape ? 7 * card.hu : 4 * card.hu
            width: implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0
            smooth: true
            mipmap: true
            source: card.logo ? SelectedBackground.assetUrl(card.device.logoImageUrl) : ""
        }

        Text {
            id: name
            objectName: "deviceCardName"
            visible: !card.logo
            width: parent.width
            text: card.device.deviceName
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 24
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: card.landscape ? Text.AlignLeft : Text.AlignHCenter
        }
    }
}
