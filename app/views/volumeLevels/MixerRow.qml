import QtQuick
import QtQuick.Layouts
import Veloran

// One channel of the mixer: its label, its slider and the level number beside it, and an
// optional control at the end (the mute button, or Save or Revert in landscape). In portrait the
// label line, with that control at its right, stands above the slider line; in landscape all of
// it is one line, the labels 280 pixels wide and the end control in a slot of one width for
// every row, so that the sliders line up. The first input row carries the divider that
// separates the inputs from the outputs above it.
Item {
    id: row

    property int channel
    property real level
    property bool muted: false
    property bool landscape: true
    property Component label
    property Component trailing: null
    property bool dividerAbove: false
    property real endSlotWidth: 0
    // A row the model does not have takes no space and builds nothing.
    property bool shown: true

    signal changed(real value)
    signal changeEnd(real value)

    visible: shown

    readonly property real labelWidth: 280
    readonly property bool lineForm: shown && landscape
    readonly property bool stackedForm: shown && !landscape
    readonly property real dividerBand: dividerAbove ? 3 * SizeConfig.heightUnit : 0

    implicitHeight: dividerBand + (landscape ? Math.max(lineLayout.implicitHeight, 7 * SizeConfig.heightUnit)
                                             : portraitLayout.implicitHeight + 2 * SizeConfig.heightUnit)

    Loader {
        active: row.shown && row.dividerAbove
        width: parent.width
        height: row.dividerBand

        sourceComponent: Item {
            Rectangle {
                objectName: "mixerDivider"
                y: Math.round((parent.height - height) / 2)
                width: parent.width
                height: 1
                color: "white"
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: sliderAndNumber

        RowLayout {
            spacing: 16

            CommomSliderWidget {
                objectName: "rowSlider"
                Layout.fillWidth: true
                level: row.level
                muted: row.muted
                onChanged: value => row.changed(value)
                onChangeEnd: value => row.changeEnd(value)
            }
            Text {
                objectName: "rowNumber"
                Layout.preferredWidth: 48
                text: MixerLayout.wholeLevel(row.level)
                textFormat: Text.PlainText
                color: "white"
                opacity: row.muted ? 0.5 : 1
                font.pixelSize: row.landscape ? 26 : 22
                horizontalAlignment: Text.AlignRight
            }
        }
    }
    // qmllint enable unqualified

    Item {
        id: content
        y: row.dividerBand
        width: parent.width
        height: parent.height - row.dividerBand

        RowLayout {
            id: lineLayout
            visible: row.landscape
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            Loader {
                Layout.preferredWidth: row.labelWidth
                sourceComponent: row.lineForm ? row.label : null
                onLoaded: item.width = Qt.binding(() => row.labelWidth)
            }
            Loader {
                Layout.fillWidth: true
                sourceComponent: row.lineForm ? sliderAndNumber : null
            }
            Item {
                visible: row.endSlotWidth > 0 || row.trailing !== null
                Layout.preferredWidth: Math.max(row.endSlotWidth, endLoader.implicitWidth)
                Layout.preferredHeight: endLoader.implicitHeight

                Loader {
                    id: endLoader
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: row.lineForm ? row.trailing : null
                }
            }
        }

        ColumnLayout {
            id: portraitLayout
            visible: !row.landscape
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: SizeConfig.heightUnit

            RowLayout {
                Layout.fillWidth: true
                Loader {
                    Layout.preferredWidth: row.labelWidth
                    sourceComponent: row.stackedForm ? row.label : null
                    onLoaded: item.width = Qt.binding(() => row.labelWidth)
                }
                Item { Layout.fillWidth: true }
                Loader {
                    visible: row.trailing !== null
                    sourceComponent: row.stackedForm ? row.trailing : null
                }
            }
            Loader {
                Layout.fillWidth: true
                sourceComponent: row.stackedForm ? sliderAndNumber : null
            }
        }
    }
}
