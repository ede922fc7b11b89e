import QtQuick
import Veloran

// A page's background picture, covering the page. Decoded at the size it is drawn: the pictures
// are larger than the window, and drawn from a full-size copy every frame would sample its
// mipmaps over the whole window (the software renderer's largest cost while a page animates).
// The root keeps the chosen picture decoded at this size, so the next page draws it at once.
Image {
    // The picture's address; empty shows nothing.
    property url picture
    // A picture that cannot be drawn (a row or a value from another version) gives way to the
    // default one, which every page can draw.
    property bool pictureFailed: false
    readonly property url shownPicture: pictureFailed
                                        ? SelectedBackground.assetUrl(SelectedBackground.defaultBackgroundImagePath)
                                        : picture
    onPictureChanged: pictureFailed = false
    onStatusChanged: {
        if (status === Image.Error && !pictureFailed)
            pictureFailed = true
    }
    // The pixels the picture covers.
    readonly property size shownPixels: Qt.size(Math.ceil(width * SizeConfig.devicePixelRatio),
                                                Math.ceil(height * SizeConfig.devicePixelRatio))

    anchors.fill: parent
    fillMode: Image.PreserveAspectCrop
    smooth: true
    // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
    sourceSize: shownPixels // qmllint disable type
    // Nothing before the page has its size: a 0 × 0 request would decode the whole picture.
    // A copy prepared at build time for this size, when there is one, is decoded as it is.
    source: width > 0 && height > 0 ? PreparedPictures.sourceFor(shownPicture, shownPixels) : ""
}
