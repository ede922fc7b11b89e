import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The camera's preset row: a button per preset shown and, while presets remain unused, a "+"
// button. A tap recalls a preset, a long press edits it; "+" edits the first preset not shown.
Flickable {
    id: row
    objectName: "presetRow"

    required property VistrelController controller
    property bool landscape: false
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real buttonWidth: landscape ? 13 * wu : 14 * hu
    readonly property real buttonHeight: landscape ? 8 * hu : 6 * hu
    // The buttons' shadows (and their blur while it is drawn) reach this far beyond them: up and
    // left, down and right. The strip holds them, so that no button's shadow is cut off.
    readonly property real shadowLead: 10
    readonly property real shadowTrail: 15

    signal editRequested(int row, string buttonLabel)

    height: shadowLead + buttonHeight + shadowTrail
    contentWidth: shadowLead + items.width + shadowTrail
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    clip: true

    // Under the buttons, in the room of their shadows.
    ScrollBar.horizontal: PageScrollBar {
        objectName: "presetScrollBar"
    }
    SidewaysWheel {
        target: row
    }

    Row {
        id: items
        x: row.shadowLead
        y: row.shadowLead

        Repeater {
            model: row.controller.presetItems

            // qmllint disable unqualified
            Row {
                id: item
                required property var modelData
                required property int index
                objectName: "presetItem" + index

                TextButtonWidget {
                    objectName: item.modelData.kind === "preset" ? "presetButton" + item.index : ""
                    visible: item.modelData.kind === "preset"
                    width: visible ? row.buttonWidth : 0
                    height: row.buttonHeight
                    label: item.modelData.label
                    revertFontSize: 27
                    gradientColors: [Qt.rgba(0, 0, 0, 0.25), Qt.rgba(0, 0, 0, 0.25)]
                    handlesLongPress: true
                    onPressed: row.controller.recallPreset(item.modelData.row)
                    onLongPress: row.editRequested(item.modelData.row, row.controller.deleteButtonText(item.modelData.row))
                }

                Item {
                    width: row.wu
                    height: 1
                }

                TextButtonWidget {
                    objectName: item.modelData.kind === "plus" ? "presetPlusButton" : ""
                    visible: item.modelData.kind === "plus"
                    width: visible ? row.buttonWidth : 0
                    height: row.buttonHeight
                    label: "+"
                    revertFontSize: 27
                    gradientColors: [Qt.rgba(1, 1, 1, 0.25), Qt.rgba(1, 1, 1, 0.25)]
                    onPressed: row.editRequested(item.modelData.row, "Delete")
                }
            }
            // qmllint enable unqualified
        }
    }
}
