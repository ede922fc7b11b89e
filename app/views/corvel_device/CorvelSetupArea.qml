import QtQuick
import Veloran

// The faceplate pages' setup rows: "Add Mic" with "Register", and the Bluetooth row with "Pair"
// or "Disconnect", side by side in one centred row or one above the other in a column.
Item {
    id: area

    property var controller
    property int rows: CorvelFaceplateLayout.NoSetupRows
    property bool landscape: SizeConfig.isLandscape
    // Side margins of the column, in w.
    property real columnMargins: 15

    readonly property bool inColumn: rows === CorvelFaceplateLayout.ColumnBelow
                                     || rows === CorvelFaceplateLayout.ColumnBeside
    readonly property bool paired: MicEventStore.bluetoothPairingState === "paired"
    readonly property bool disconnecting: controller && controller.bluetoothController
                                          ? controller.bluetoothController.isDisconnecting === true : false

    visible: rows !== CorvelFaceplateLayout.NoSetupRows
    implicitHeight: visible ? grid.implicitHeight : 0

    Grid {
        id: grid
        x: area.inColumn ? area.columnMargins * SizeConfig.w : Math.max(0, (area.width - implicitWidth) / 2)
        width: area.inColumn ? Math.max(0, area.width - 2 * x) : implicitWidth
        columns: area.inColumn ? 1 : 2
        columnSpacing: 15 * SizeConfig.w
        rowSpacing: 3 * SizeConfig.h
        verticalItemAlignment: Grid.AlignVCenter

        CommonMicBluetoothRow {
            objectName: "micSetupRow"
            width: area.inColumn ? grid.width : implicitWidth
            fillsWidth: area.inColumn
            landscape: area.landscape
            icon: "assets/images/microphone.svg"
            label: "Add Mic"
            boxText: "Register"
            onTapped: area.controller.registerMicrophone()
        }

        CommonMicBluetoothRow {
            objectName: "bluetoothSetupRow"
            width: area.inColumn ? grid.width : implicitWidth
            fillsWidth: area.inColumn
            landscape: area.landscape
            icon: "assets/images/bluetooth.svg"
            label: "Bluetooth Device"
            boxText: area.paired ? "Disconnect" : "Pair"
            busy: area.disconnecting
            onTapped: area.controller.bluetoothRowTapped()
        }
    }
}
