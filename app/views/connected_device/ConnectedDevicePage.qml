import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veloran

// ConnectedDevicePage: the base station's Bluetooth input, the registered microphones and the
// three speech features on one scrolling page.
Item {
    id: page
    objectName: "connectedDevicePage"

    readonly property string screenName: "ConnectedDevicePage"
    readonly property var controller: ControllerRegistry.put("ConnectedDeviceController")
    readonly property bool landscape: width > height
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool phone: SizeConfig.isPhone
    readonly property bool disconnecting: controller.bluetoothController
                                          ? controller.bluetoothController.isDisconnecting === true : false

    Component.onCompleted: {
        SizeConfig.init(page)
        page.controller.pageOpened()
    }

    PageBackground {
        objectName: "connectedDeviceBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: "Connected Devices"
            isHelpIcon: false
            // The empty help slot still opens the page's (empty) help popup.
            onHelpTap: help.open()
        }

        Flickable {
            id: scroller
            objectName: "connectedDeviceScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: rows.implicitHeight + 12 * page.hu
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds

            ScrollBar.vertical: PageScrollBar {}

            Column {
                id: rows
                x: page.landscape ? 20 * page.wu : 7 * page.wu
                y: 6 * page.hu
                width: scroller.width - 2 * x

                DeviceRow {
                    objectName: "bluetoothDeviceRow"
                    width: rows.width
                    landscape: page.landscape
                    icon: "assets/images/bluetooth.svg"
                    title: "Bluetooth Device"
                    buttonText: MicEventStore.bluetoothPairingState === "paired" ? "Disconnect" : "Not Connected"
                    buttonTextSize: page.phone ? 14 : 16
                    busy: page.disconnecting
                    buttonEnabled: !page.disconnecting
                    onButtonTapped: page.controller.disconnectBluetooth()
                }

                // The divider: a white line in the middle of 7 heightUnit.
                Item {
                    width: rows.width
                    height: 7 * page.hu
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        height: 1
                        color: "white"
                    }
                }

                Item {
                    objectName: "micListArea"
                    width: rows.width
                    height: MicEventStore.isLoadingRefresh ? micSpinner.height
                          : (micList.count > 0 ? micColumn.implicitHeight : noMics.implicitHeight)

                    CircularProgressBar {
                        id: micSpinner
                        objectName: "micListSpinner"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: MicEventStore.isLoadingRefresh
                        color: "white"
                    }

                    Text {
                        id: noMics
                        objectName: "noMicsText"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !MicEventStore.isLoadingRefresh && micList.count === 0
                        text: "No Mics Available"
                        color: "white"
                        font.pixelSize: 22
                    }

                    Column {
                        id: micColumn
                        visible: !MicEventStore.isLoadingRefresh
                        width: parent.width
                        spacing: 5 * page.hu

                        Repeater {
                            id: micList
                            model: page.controller.micRows

                            // qmllint disable unqualified
                            DeviceRow {
                                objectName: "micRow" + index
                                required property var modelData
                                required property int index
                                width: micColumn.width
                                landscape: page.landscape
                                icon: modelData.icon
                                iconHeight: 38
                                title: modelData.title
                                subtitle: modelData.subtitle
                                buttonText: "Locate"
                                buttonTextSize: page.phone ? 14 : 8 * SizeConfig.sp
                                buttonTextColor: modelData.active ? "white" : Qt.rgba(1, 1, 1, 0.5)
                                buttonBright: modelData.active
                                // Inert while a Bluetooth disconnect runs.
                                buttonEnabled: modelData.locatable && !page.disconnecting
                                onButtonTapped: page.controller.locateMic(modelData.micId)
                            }
                            // qmllint enable unqualified
                        }
                    }
                }

                Item { width: 1; height: 5 * page.hu }

                DeviceRow {
                    objectName: "fendraRow"
                    width: rows.width
                    landscape: page.landscape
                    vectorIcon: false
                    icon: "assets/images/fendra_logo.png"
                    title: "Fendra+ - Feedback Suppression"
                    hasCheckBox: true
                    isFendra: true
                    checked: page.controller.isFendraOn
                }

                Item { width: 1; height: 5 * page.hu }

                DeviceRow {
                    objectName: "kestivaRow"
                    width: rows.width
                    landscape: page.landscape
                    vectorIcon: false
                    icon: "assets/images/kestiva_logo.png"
                    title: "Kestiva - Teacher Voice Priority"
                    hasCheckBox: true
                    checked: page.controller.isKestivaOn
                    onToggled: (value) => page.controller.setKestiva(value)
                }

                Item { width: 1; height: 5 * page.hu }

                DeviceRow {
                    objectName: "claruneRow"
                    width: rows.width
                    landscape: page.landscape
                    vectorIcon: false
                    icon: "assets/images/clarune_logo.png"
                    title: "Clarune+ - Enhanced Speech EQ"
                    hasCheckBox: true
                    checked: page.controller.isClaruneOn
                    onToggled: (value) => page.controller.setClarune(value)
                }
            }
        }
    }

    ErrorMessageWidget {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
    }

    HelpDialog {
        id: help
        screenName: page.screenName
        verticalInset: (page.landscape ? 10 : 15) * page.hu
    }
}
