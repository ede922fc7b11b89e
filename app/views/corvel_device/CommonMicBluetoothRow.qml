import QtQuick
import QtQuick.Layouts
import Veloran

// commonMicBluetoothRow: a white icon, the row's label and a bordered box; only the box takes
// taps. In a column the label fills the row so that the boxes line up at the right.
Item {
    id: row

    property url icon
    property string label
    property string boxText
    // A white spinner in place of the box text.
    property bool busy: false
    property bool fillsWidth: false
    property bool landscape: SizeConfig.isLandscape

    signal tapped()

    readonly property bool phone: SizeConfig.isPhone
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    implicitWidth: content.implicitWidth
    implicitHeight: Math.max(32, box.height)

    RowLayout {
        id: content
        anchors.fill: parent
        spacing: 0

        Image {
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
            sourceSize: Qt.size(32, 32) // qmllint disable type
            source: SelectedBackground.assetUrl(row.icon)
        }

        Text {
            objectName: "setupRowLabel"
            Layout.leftMargin: 10
            Layout.rightMargin: 16
            Layout.fillWidth: row.fillsWidth
            text: row.label
            color: "white"
            font.pixelSize: row.phone ? 18 : 22
            elide: Text.ElideRight
        }

        Rectangle {
            id: box
            objectName: "setupRowBox"
            Layout.preferredWidth: width
            Layout.preferredHeight: height
            width: row.landscape ? (row.phone ? 15 * row.wu : 12 * row.wu) : (row.phone ? 14 * row.hu : 12 * row.hu)
            height: row.landscape ? (row.phone ? 4 * row.wu : 3.5 * row.wu) : 4 * row.hu
            radius: 10
            color: tap.pressed ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
            border.color: Qt.rgba(1, 1, 1, 0.7)
            border.width: 1

            Text {
                objectName: "setupRowBoxText"
                anchors.centerIn: parent
                visible: !row.busy
                text: row.boxText
                color: "white"
                font.pixelSize: row.phone ? 14 : 16
            }

            CircularProgressBar {
                objectName: "setupRowSpinner"
                anchors.centerIn: parent
                visible: row.busy
                width: Math.min(24, parent.height - 6)
                height: width
                strokeWidth: 3
                color: "white"
            }

            MouseArea {
                id: tap
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: row.tapped()
            }
        }
    }
}
