import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The room page: the account's rooms, one row each; a tap connects to the room.
Item {
    id: page
    objectName: "selectRoomPage"

    property string screenName: "ChangeRoom"
    property bool fromLogin: false
    property bool hideBackButton: false

    readonly property var controller: ControllerRegistry.put("SelectRoomController")
    readonly property bool landscape: width > height
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real sp: SizeConfig.sp
    readonly property int content: controller.content
    readonly property bool busy: controller.isConnecting || controller.isRoomSettled

    Component.onCompleted: {
        SizeConfig.init(page)
        controller.fromLogin = page.fromLogin
        controller.pageOpened()
    }

    PageBackground {
        objectName: "selectRoomBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    Item {
        id: body
        objectName: "selectRoomContent"
        anchors.fill: parent
        enabled: !page.controller.isConnecting
        visible: page.content !== SelectRoomController.NothingToChoose

        TitleAppBar {
            id: titleBar
            objectName: "selectRoomTitleBar"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            title: "Select Your Room"
            backButton: page.hideBackButton ? noBackButton : null
            onHelpTap: help.open()
        }

        Rectangle {
            id: divider
            anchors.top: titleBar.bottom
            anchors.topMargin: page.hu
            anchors.left: parent.left
            anchors.right: parent.right
            height: 1
            color: "white"
        }

        ListView {
            id: roomList
            objectName: "roomList"
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            anchors.bottomMargin: buttons.visible ? buttons.height + 6 * page.hu : 2 * page.hu
            anchors.left: parent.left
            anchors.right: parent.right
            visible: page.content === SelectRoomController.RoomList
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: RoomSelection.rooms
            reuseItems: true

            ScrollBar.vertical: PageScrollBar {
                objectName: "roomListScrollBar"
            }

            // qmllint disable unqualified
            delegate: Rectangle {
                id: row
                objectName: "roomRow" + index
                required property int index
                required property string schoolAndRoomName
                required property string deviceType

                width: ListView.view.width
                height: Math.max(8 * page.hu, Math.max(nameText.height, typeText.height) + 3 * page.hu)
                color: index === RoomSelection.selectedIndex ? Qt.rgba(1, 1, 1, 0.25) : "transparent"

                Text {
                    id: nameText
                    objectName: "roomName"
                    x: 4 * page.wu
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width * 0.55 - 4 * page.wu
                    text: row.schoolAndRoomName
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Math.max(1, 9 * page.sp)
                    wrapMode: Text.Wrap
                    maximumLineCount: 10
                    elide: Text.ElideRight
                }

                Text {
                    id: typeText
                    objectName: "roomDeviceType"
                    x: parent.width * 0.55 + 2 * page.wu
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width * 0.45 - 6 * page.wu
                    text: row.deviceType
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: Math.max(1, 8 * page.sp)
                    wrapMode: Text.Wrap
                    maximumLineCount: 10
                    elide: Text.ElideRight
                }

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.6)
                }

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: page.controller.selectRoom(row.index)
                }
            }
            // qmllint enable unqualified
        }

        Text {
            objectName: "selectRoomMessage"
            anchors.top: divider.bottom
            anchors.topMargin: 10 * page.hu
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 20 * page.wu
            visible: text !== ""
            text: {
                switch (page.content) {
                case SelectRoomController.NoRoomAssigned:
                    return "No room has been assigned to you. Please contact your IT admin"
                case SelectRoomController.RoomListError:
                    return "Your rooms could not be loaded. Please try again!"
                case SelectRoomController.ProfileError:
                    return UserProfileSingleton.errorMessage
                default:
                    return ""
                }
            }
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Math.max(1, 9 * page.sp)
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Row {
            id: buttons
            objectName: "selectRoomButtons"
            anchors.bottom: parent.bottom
            // Above the message bar too, so that a failure message leaves "Sign Out" in reach.
            anchors.bottomMargin: Math.max(4 * page.hu + strip.height, SnackBarMessage.barHeight + 2 * page.hu)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 5 * page.wu
            visible: !page.controller.isConnecting && !page.controller.isRoomSettled && page.controller.fromLogin

            TextButtonWidget {
                objectName: "retryButton"
                visible: page.controller.showsRetry
                width: page.landscape ? 20 * page.wu : 30 * page.wu
                height: page.landscape ? 9 * page.hu : 6 * page.hu
                label: "Retry"
                revertFontSize: Math.max(1, 10 * page.sp)
                onPressed: page.controller.retry()
            }

            TextButtonWidget {
                objectName: "signOutButton"
                width: page.landscape ? 20 * page.wu : 30 * page.wu
                height: page.landscape ? 9 * page.hu : 6 * page.hu
                label: "Sign Out"
                revertFontSize: Math.max(1, 10 * page.sp)
                onPressed: page.controller.removeSavedPreferncesAtSignOut()
            }
        }
    }

    CircularProgressBar {
        objectName: "selectRoomSpinner"
        anchors.centerIn: parent
        width: 22 * page.sp
        height: 22 * page.sp
        strokeWidth: 2 * page.sp
        color: "#ff9800"
        visible: page.busy && page.controller.isInternet
    }

    Text {
        objectName: "lossOfNetworkText"
        anchors.centerIn: parent
        width: parent.width - 20 * page.wu
        visible: !page.controller.isInternet
        text: "Loss of network connection. Please contact your IT admin."
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: Math.max(1, 9 * page.sp)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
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
    }

    // qmllint disable unqualified
    Component {
        id: noBackButton
        Item {
            implicitWidth: (page.landscape ? 8 * page.wu : 8 * page.hu) + 2 * page.wu
            implicitHeight: 8 * page.hu
        }
    }
    // qmllint enable unqualified
}
