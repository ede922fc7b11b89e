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

    TintedIcon {
        objectName: "torvaneLogo"
        visible: logo.kind === TorvaneLogoAsset.TorvaneAsset
        anchors.centerIn: parent
        height: logo.height
        width: logo.height * logo.aspect
        source: visible ? "qrc:/assets/images/Torvane_Logo.svg" : ""
        color: "white"
    }

    Image {
        objectName: "veloranLogo"
        visible: logo.kind === TorvaneLogoAsset.TorvaneAssetForAboutTorvane
        anchors.centerIn: parent
        height: logo.height
        width: logo.height * logo.aspect
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        source: visible ? "qrc:/assets/images/VeloranApp_logo_white.png" : ""
    }
}
