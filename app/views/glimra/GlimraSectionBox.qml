import QtQuick
import Veloran

// One boxed section of the status-light legend: its heading and its legend lines, at their full
// height (the page scrolls, the box does not).
Rectangle {
    id: box

    // {heading, lines: [{picture, label, gapBefore}]}
    property var section: ({})
    readonly property real padding: 16

    implicitHeight: column.implicitHeight + 2 * padding
    color: Qt.rgba(0, 0, 0, 0.12)
    radius: 18
    border.color: "white"
    border.width: 1.5

    Column {
        id: column
        x: box.padding
        y: box.padding
        width: box.width - 2 * box.padding

        Text {
            objectName: "glimraSectionHeading"
            width: parent.width
            text: box.section.heading || ""
            color: "white"
            font.pixelSize: 24
            font.weight: Font.Bold
            font.underline: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }

        Item {
            width: 1
            height: 2 * SizeConfig.heightUnit
        }

        Repeater {
            model: box.section.lines || []

            Column {
                id: line
                required property var modelData
                width: parent.width

                Item {
                    width: 1
                    height: line.modelData.gapBefore
                }
                GlimraLegendLine {
                    width: parent.width
                    picture: line.modelData.picture
                    label: line.modelData.label
                }
            }
        }
    }
}
