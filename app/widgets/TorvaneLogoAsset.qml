import QtQuick
import Veloran

// TorvaneLogoAsset: the logo of the sign-out, My Account and About pages in a box of the item's
// size, fitted to its height and centred. `torvaneAsset` is the maker's vector logo tinted
// white; `torvaneAssetForAboutTorvane` is the application's raster logo.
Item {
    id: logo

    enum Kind { TorvaneAsset, TorvaneAssetForAboutTorvane }
    property int kind: TorvaneLogoAsset.TorvaneAsset

    // Width over height of each picture.
    readonly property real aspect: kind === TorvaneLogoAsset.TorvaneAsset ? 512 / 88 : 118 / 25

    // The vector logo is drawn in white already: tinting it white is drawing it as it is, which
    // needs no shader and so shows with every scene-graph backend.
    Image {
        objectName: "torvaneLogo"
        visible: logo.kind === TorvaneLogoAsset.TorvaneAsset
        anchors.centerIn: parent
        height: logo.height
        width: logo.height * logo.aspect
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: visible ? "qrc:/assets/images/Torvane_Logo.svg" : ""
    }

    Image {
        objectName: "veloranLogo"
        visible: logo.kind === TorvaneLogoAsset.TorvaneAssetForAboutTorvane
        anchors.centerIn: parent
        height: logo.height
        width: logo.height * logo.aspect
        // Decoded at the size it shows: drawn from mipmaps, the word's strokes blur thicker than
        // on the start picture.
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(Math.max(1, Math.ceil(width * SizeConfig.devicePixelRatio)), // qmllint disable type
                            Math.max(1, Math.ceil(height * SizeConfig.devicePixelRatio)))
        fillMode: Image.PreserveAspectFit
        smooth: true
        source: visible ? "qrc:/assets/images/VeloranApp_logo_white.png" : ""
    }
}
