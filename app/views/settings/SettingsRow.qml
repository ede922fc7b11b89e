import QtQuick
import Veloran

// displayRowData: one row of the settings list, tappable as a whole: icon, title, a grey extra
// text on the right and a forward chevron.
Item {
    id: row

    property url icon
    property string title
    property string additionalInfo: ""

    signal tapped()

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    implicitHeight: Math.max(7 * hu, info.implicitHeight)

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        height: row.height

        Item {
            width: 7 * row.wu
            height: parent.height

            Image {
                anchors.centerIn: parent
                width: row.landscape ? 3 * row.wu : 3 * row.hu
                height: width
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: row.icon
            }
        }

        Text {
            objectName: "settingsRowTitle"
            width: 43 * row.wu
            height: parent.height
            text: row.title
            color: "white"
            font.pixelSize: 27
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        Text {
            id: info
            objectName: "settingsRowInfo"
            width: 32 * row.wu
            height: parent.height
            text: row.additionalInfo
            textFormat: Text.PlainText
            color: Qt.rgba(1, 1, 1, 0.5)
            font.pixelSize: 22
            font.weight: Font.Normal
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }

        Item {
            width: 6 * row.wu
            height: parent.height

            Image {
                anchors.centerIn: parent
                width: 4 * row.wu
                height: width
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: "qrc:/assets/icons/chevron_forward.svg"
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: row.tapped()
    }
}
