import QtQuick
import Veloran

// _TeacherMicState::buildButtonContent: the label pinned next to one button of the microphone
// picture, from one entry of TeacherMicButtonPicture.labels. Event names come from the base
// station and are shown as plain text.
Item {
    id: label

    property var content: ({})
    property bool landscape: SizeConfig.isLandscape
    // The width the picture area has, which sizes the beep icons in portrait.
    property real availableWidth: 0

    readonly property real hu: SizeConfig.heightUnit
    // A long event name wraps within a quarter of the picture area, so that it stays on screen
    // beside its button.
    readonly property real maximumTextWidth: Math.max(60, availableWidth / 4)
    readonly property string kind: content.kind || ""
    readonly property bool alignRight: content.alignRight === true

    implicitWidth: loader.item ? (loader.item as Item).implicitWidth : 0
    implicitHeight: loader.item ? (loader.item as Item).implicitHeight : 0
    width: implicitWidth
    height: implicitHeight

    function iconHeight(shortOfButtonLabel) {
        return TeacherMicPictureLayout.beepIconUnits(label.landscape, label.availableWidth, shortOfButtonLabel) * label.hu
    }

    Loader {
        id: loader
        sourceComponent: label.kind === "rows" ? rowsLabel : oneLine
    }

    // The alert label and the fixed "Mute/Unmute" label: a text and one icon.
    // qmllint disable unqualified
    Component {
        id: oneLine

        Row {
            spacing: label.kind === "mute" ? 8 : 5

            LabelText {
                objectName: label.kind === "mute" ? "muteLabelText" : "alertLabelText"
                text: label.content.text || ""
                maximumWidth: label.maximumTextWidth
                alignRight: label.alignRight
            }

            BeepIcon {
                asset: label.kind === "mute" ? "assets/images/Bit_1.svg" : "assets/images/Bit_2.svg"
                height: label.iconHeight(false)
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: rowsLabel

        Column {
            id: rows
            spacing: 5

            Repeater {
                model: label.content.rows || []

                Row {
                    id: labelRow
                    required property var modelData
                    objectName: "labelRow_" + modelData.modifier
                    anchors.right: label.alignRight ? rows.right : undefined
                    spacing: modelData.gap
                    layoutDirection: modelData.nameFirst ? Qt.RightToLeft : Qt.LeftToRight

                    BeepIcon {
                        asset: labelRow.modelData.icon
                        height: label.iconHeight(labelRow.modelData.modifier === "short")
                    }

                    LabelText {
                        text: labelRow.modelData.name
                        maximumWidth: label.maximumTextWidth
                        alignRight: label.alignRight
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    component LabelText: Text {
        required property real maximumWidth
        required property bool alignRight
        anchors.verticalCenter: parent.verticalCenter
        width: Math.min(implicitWidth, maximumWidth)
        wrapMode: Text.Wrap
        horizontalAlignment: alignRight ? Text.AlignRight : Text.AlignLeft
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 12
    }

    // Beep icons are white; the labels draw them at half-white.
    component BeepIcon: Image {
        property string asset
        anchors.verticalCenter: parent.verticalCenter
        width: height
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height)) // qmllint disable type
        fillMode: Image.PreserveAspectFit
        opacity: 0.5
        source: SelectedBackground.assetUrl(asset)
    }
}
