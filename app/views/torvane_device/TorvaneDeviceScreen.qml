import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veloran

// TorvaneDeviceScreen: the devices of the room with their pictures, the base station's system
// information, and "Change Room" back to the room list.
Item {
    id: page
    objectName: "torvaneDeviceScreen"

    readonly property string screenName: "TorvaneDevice"
    readonly property var controller: ControllerRegistry.put("TorvaneDeviceController")
    readonly property var rooms: controller.roomController
    readonly property bool landscape: width > height
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real sp: SizeConfig.sp

    // The cards and the look they follow, as the room stood when the page was made.
    readonly property var deviceCards: controller.deviceCards()
    readonly property string modelCode: GetIpAddressFromTextfeild.audioDevice
    readonly property int facePlateID: CorvelStore.facePlateID
    property string cardsModelCode
    property int cardsFacePlateID: -1

    Component.onCompleted: {
        SizeConfig.init(page)
        cardsModelCode = modelCode
        cardsFacePlateID = facePlateID
        page.controller.pageOpened()
    }

    PageBackground {
        objectName: "torvaneDeviceBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.bottomMargin: strip.implicitHeight + 2 * page.hu
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: GetIpAddressFromTextfeild.getRoomName
            shouldShowRefresh: page.rooms ? page.rooms.isRoomSettled : false
            onHelpTap: help.open()
            onTappedForRefresh: page.controller.refresh()
        }

        Text {
            objectName: "torvaneDevicesHeading"
            Layout.fillWidth: true
            Layout.topMargin: 3 * page.hu
            text: "Torvane Devices in your room"
            color: "white"
            font.pixelSize: 26
            horizontalAlignment: Text.AlignHCenter
        }

        ListView {
            id: cards
            objectName: "deviceCardList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: DeviceCardLayout.headingGapUnits(page.cardsModelCode, page.landscape) * page.hu
            clip: true
            spacing: 3 * page.hu
            boundsBehavior: Flickable.StopAtBounds
            model: page.deviceCards

            ScrollBar.vertical: PageScrollBar {
                objectName: "deviceCardScrollBar"
            }

            // qmllint disable unqualified
            delegate: DeviceCard {
                required property var modelData
                required property int index
                objectName: "deviceCard" + index
                width: cards.width
                device: modelData
                modelCode: page.cardsModelCode
                facePlateID: page.cardsFacePlateID
                landscape: page.landscape
            }
            // qmllint enable unqualified
        }

        // The system information at the left with "Change Room" beside it, or "Change Room"
        // alone in the middle.
        Item {
            id: bottomRow
            Layout.fillWidth: true
            Layout.topMargin: 2 * page.hu
            Layout.preferredHeight: Math.max(systemInfo.visible ? systemInfo.implicitHeight : 0, changeRoom.height)

            Column {
                id: systemInfo
                objectName: "systemInfoBlock"
                visible: page.controller.hasSystemDevice && page.controller.systemInfoLines.length > 0
                x: page.landscape ? 6 * page.wu : 5 * page.wu
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5

                Repeater {
                    model: page.controller.systemInfoLines

                    Text {
                        required property string modelData
                        objectName: "systemInfoLine"
                        text: modelData
                        textFormat: Text.PlainText
                        color: "white"
                        // Read at a glance beside "Change Room", not as a footnote.
                        font.pixelSize: Math.max(18, 2.9 * SizeConfig.heightUnit)
                    }
                }
            }

            Item {
                id: changeRoom
                objectName: "changeRoomArea"
                width: page.landscape ? 20 * page.wu : 30 * page.wu
                height: page.landscape ? 9 * page.hu : 6 * page.hu
                x: page.controller.hasSystemDevice ? Math.max(systemInfo.x + systemInfo.width + 4 * page.wu,
                                                               (parent.width - width) / 2)
                                                   : (parent.width - width) / 2
                anchors.verticalCenter: parent.verticalCenter

                CircularProgressBar {
                    objectName: "changeRoomSpinner"
                    anchors.centerIn: parent
                    visible: page.rooms ? page.rooms.isRoomListLoading : false
                    color: "white"
                }

                TextButtonWidget {
                    objectName: "changeRoomButton"
                    anchors.fill: parent
                    visible: page.rooms ? !page.rooms.isRoomListLoading && !DemoModeStore.isDemoMode
                                          && !page.rooms.isRoomSettled : false
                    label: "Change Room"
                    revertFontSize: 10 * page.sp
                    onPressed: page.controller.changeRoom()
                }
            }
        }
    }

    ErrorMessageWidget {
        id: strip
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
    }

    HelpDialog {
        id: help
        screenName: page.screenName
        verticalInset: (page.landscape ? 26 : 30) * page.hu
    }
}
