import QtQuick
import Veloran

// HomeWidgets::buttonWidget: an icon-and-label button of the home screen, with the
// microphone-count badge (isMic) or the Bluetooth state (isCorvelBluetooth) at its right end.
// Handlers: onTap, onDoubleTap.
Item {
    id: button

    property string label
    property string iconPath
    property bool landscape: SizeConfig.isLandscape
    property bool isMic: false
    property bool isCorvelBluetooth: false
    property var micCount: undefined
    // The base station's Bluetooth pairing state ("paired", "pairing", "notpaired").
    property string bluetoothPairingState: "notpaired"
    // The natural width, at size 27, of the widest label of the buttons shown together: all of
    // them then take the one size at which that label fits (0: this label alone decides).
    property real widestLabelWidth: 0

    signal tap()
    signal doubleTap()

    readonly property real unit: landscape ? SizeConfig.widthUnit : SizeConfig.heightUnit
    readonly property int trailing: HomeWidgets.buttonTrailing(isMic, isCorvelBluetooth)
    readonly property real iconSide: HomeWidgets.buttonIconSide(SizeConfig.screenWidth)

    implicitWidth: 26 * unit
    implicitHeight: landscape ? 6 * SizeConfig.widthUnit : 5.5 * SizeConfig.heightUnit

    // A picture: drawn with the icons' pipeline, not one of its own for rounded rectangles.
    Image {
        anchors.fill: parent
        source: PaintedPictures.box(15, Qt.rgba(1, 1, 1, 0.25), Qt.rgba(1, 1, 1, 0.5), 1)
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 24

        // Label and trailing part share what is left, three to one.
        readonly property real shares: Math.max(0, width - icon.width - 20 - SizeConfig.widthUnit)

        // A box lower than the icon shrinks it to the height left inside the insets; it stays
        // square, so the label keeps the width the icon does not draw on (on a small window all
        // it has).
        TintedIcon {
            id: icon
            objectName: "buttonIcon"
            y: 6
            width: height
            height: Math.max(0, Math.min(button.iconSide, button.height - 13))
            source: button.iconPath ? SelectedBackground.assetUrl(button.iconPath) : ""
        }

        Item { width: 20; height: 1 }

        Text {
            objectName: "buttonLabel"
            width: row.shares * 3 / 4
            height: row.height
            text: button.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: button.widestLabelWidth > 0 ? Math.max(8, Math.min(27, 27 * width / button.widestLabelWidth)) : 27
            fontSizeMode: Text.Fit
            minimumPixelSize: 8
            maximumLineCount: 1
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
        }

        Item { width: SizeConfig.widthUnit; height: 1 }

        Item {
            width: row.shares / 4
            height: row.height

            Rectangle {
                objectName: "micCountBadge"
                visible: button.trailing === HomeWidgets.MicCountBadge
                anchors.centerIn: parent
                width: HomeWidgets.micBadgeDiameterUnits(button.landscape, SizeConfig.isPhone) * SizeConfig.widthUnit
                height: width
                radius: width / 2
                color: "white"

                Text {
                    anchors.centerIn: parent
                    text: button.micCount === undefined || button.micCount === null ? "" : String(button.micCount)
                    textFormat: Text.PlainText
                    color: "#2196f3"
                    font.pixelSize: Math.max(1, 7 * SizeConfig.sp)
                }
            }

            TintedIcon {
                objectName: "bluetoothStateIcon"
                visible: button.trailing === HomeWidgets.BluetoothState
                anchors.centerIn: parent
                width: SizeConfig.isPhone ? 22 : 25
                height: width
                opacity: HomeWidgets.bluetoothIconOpacity(button.bluetoothPairingState)
                source: "qrc:/assets/images/bluetooth.svg"
            }
        }
    }

    TapArea {
        anchors.fill: parent
        onTap: button.tap()
        onDoubleTap: button.doubleTap()
    }
}
