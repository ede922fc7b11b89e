import QtQuick
import Veloran

// A faceplate picture at an asset scale (its pixel size divided by the scale), shrunk to fit
// the item with its aspect kept and centred in it.
Item {
    id: plain

    // Asset path.
    property string source
    property real assetScale: 1

    readonly property real naturalWidth: image.implicitWidth / assetScale
    readonly property real naturalHeight: image.implicitHeight / assetScale
    readonly property real fit: naturalWidth > 0 && naturalHeight > 0
                                ? Math.min(1, width / naturalWidth, height / naturalHeight) : 0

    Image {
        id: image
        objectName: "corvelPlainImage"
        anchors.centerIn: parent
        width: plain.naturalWidth * plain.fit
        height: plain.naturalHeight * plain.fit
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        smooth: true
        mipmap: true
        source: SelectedBackground.assetUrl(plain.source)
    }
}
