import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veloran

// The settings screen: one row per page the teacher reaches from here.
Item {
    id: page
    objectName: "settingScreen"

    readonly property string screenName: "Settings"
    // The home screen's mute state when it opened the page; kept, not shown.
    property bool isMuted: false
    // The instance the route's binding put, when the page was opened by route.
    readonly property var controller: ControllerRegistry.put("SettingsController")
    // Loads the background rows at once; the chooser opened from here uses this instance.
    readonly property var backgroundController: ControllerRegistry.put("BackgroundImageController")

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool showsMicrophoneRow: DemoModeStore.isDemoMode || BaseStationStore.isBaseStationAvailable

    PageBackground {
        objectName: "settingsBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    // Thumbnails decoded ahead of the chooser.
    Repeater {
        model: page.backgroundController.precachedThumbnails

        Image {
            required property string modelData
            visible: false
            asynchronous: true
            source: SelectedBackground.assetUrl(modelData)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        // The list ends above the bottom strip, so that its last row scrolls clear of it.
        anchors.bottomMargin: strips.height
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: "Settings"
            backgroundChangeImage: page.controller.backgroundImage
            onHelpTap: helpDialog.open()
        }

        Flickable {
            id: scroller
            objectName: "settingsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: list.height + 20
            boundsBehavior: Flickable.StopAtBounds

            // In the list's right margin.
            ScrollBar.vertical: PageScrollBar {
                objectName: "settingsScrollBar"
            }

            Column {
                id: list
                x: 10
                width: scroller.width - 20

                Item {
                    width: 1
                    height: 2 * page.hu
                }

                SettingsRow {
                    objectName: "rowMyAccount"
                    width: parent.width
                    icon: "qrc:/assets/images/personcircle_Icon.svg"
                    title: "My Account"
                    onTapped: page.controller.openPage("views/myaccount/MyaccountPage.qml")
                }
                DividerWidget { width: parent.width }

                SettingsRow {
                    objectName: "rowAbout"
                    width: parent.width
                    icon: "qrc:/assets/icons/rounded_square.svg"
                    title: "About Veloran"
                    onTapped: page.controller.openPage("views/about_torvane/AboutTorvane.qml")
                }
                DividerWidget { width: parent.width }

                SettingsRow {
                    objectName: "rowTorvaneDevice"
                    width: parent.width
                    icon: "qrc:/assets/images/speakers.svg"
                    title: "Torvane Device"
                    additionalInfo: page.controller.roomName
                    onTapped: page.controller.openPage("views/torvane_device/TorvaneDeviceScreen.qml")
                }
                DividerWidget { width: parent.width }

                SettingsRow {
                    objectName: "rowAddMicrophone"
                    visible: page.showsMicrophoneRow
                    width: parent.width
                    icon: "qrc:/assets/icons/mic_settings.svg"
                    title: "Add New Microphone"
                    onTapped: page.controller.openPage("views/register_microphone/RegisterMicrophone.qml")
                }
                DividerWidget {
                    objectName: "dividerAddMicrophone"
                    visible: page.showsMicrophoneRow
                    width: parent.width
                }

                SettingsRow {
                    objectName: "rowBluetooth"
                    width: parent.width
                    icon: "qrc:/assets/images/bluetooth.svg"
                    title: "Pair Bluetooth Device"
                    onTapped: page.controller.openPage("views/bluetooth/BluetoothPairing.qml")
                }
                DividerWidget { width: parent.width }

                SettingsRow {
                    objectName: "rowClockSettings"
                    width: parent.width
                    icon: "qrc:/assets/images/clock_Icon.svg"
                    title: "Clock Settings"
                    onTapped: page.controller.openPage("views/clock_settings/ClockSetting.qml")
                }
                DividerWidget { width: parent.width }

                SettingsRow {
                    objectName: "rowBackgroundImage"
                    width: parent.width
                    icon: "qrc:/assets/icons/image_outline.svg"
                    title: "Background Image"
                    onTapped: page.controller.openBackgroundImage()
                }
                DividerWidget { width: parent.width }

                SettingsRow {
                    objectName: "rowSignOut"
                    width: parent.width
                    icon: "qrc:/assets/images/personcircle_Icon.svg"
                    title: "Sign Out"
                    additionalInfo: GetIpAddressFromTextfeild.getEmail
                    onTapped: page.controller.openPage("views/sign_out/Signout.qml")
                }
                DividerWidget { width: parent.width }
            }
        }
    }

    ErrorMessageWidget {
        id: strips
        anchors.left: parent.left
        anchors.bottom: parent.bottom
    }

    HelpDialog {
        id: helpDialog
        screenName: page.screenName
        verticalInset: (page.landscape ? 9 : 16) * page.hu
    }
}
