import QtQuick
import QtQuick.Layouts
import Veloran

// One channel of the mixer: its label, its slider and the level number beside it, and an
// optional control at the end (the mute button, or Save or Revert in landscape). In portrait the
// label line, with that control at its right, stands above the slider line; in landscape all of
// it is one line, the labels 280 pixels wide so that the sliders line up.
Item {
    id: row

    property int channel
    property real level
    property bool muted: false
    property bool landscape: true
    property Component label
    property Component trailing: null

    signal changed(real value)
    signal changeEnd(real value)

    readonly property real labelWidth: 280

    implicitHeight: landscape ? Math.max(lineLayout.implicitHeight, 7 * SizeConfig.heightUnit)
                              : portraitLayout.implicitHeight + 2 * SizeConfig.heightUnit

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

    RowLayout {
        id: lineLayout
        visible: row.landscape
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        Loader {
            Layout.preferredWidth: row.labelWidth
            sourceComponent: row.landscape ? row.label : null
            onLoaded: item.width = Qt.binding(() => row.labelWidth)
        }
        Loader {
            Layout.fillWidth: true
            sourceComponent: row.landscape ? sliderAndNumber : null
        }
        Loader {
            visible: row.trailing !== null
            sourceComponent: row.landscape ? row.trailing : null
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
                sourceComponent: row.landscape ? null : row.label
                onLoaded: item.width = Qt.binding(() => row.labelWidth)
            }
            Item { Layout.fillWidth: true }
            Loader {
                visible: row.trailing !== null
                sourceComponent: row.landscape ? null : row.trailing
            }
        }
        Loader {
            Layout.fillWidth: true
            sourceComponent: row.landscape ? null : sliderAndNumber
        }
    }
}
