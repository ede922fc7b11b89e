import QtQuick
import Veloran

// The sign-out page: "Are you sure you want to sign out?" with "Cancel" and "Sign Out".
Item {
    id: page
    objectName: "signOutPage"

    property string screenName: "SignOut"

    readonly property var controller: ControllerRegistry.put("SignOutController")
    readonly property bool landscape: width > height
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real buttonWidth: (landscape ? 30 : 40) * wu
    readonly property real buttonHeight: (landscape ? 11 : 7) * hu

    Component.onCompleted: SizeConfig.init(page)

    PageBackground {
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    TitleAppBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: ""
        onHelpTap: help.open()
    }

    Column {
        anchors.centerIn: parent
        spacing: (page.landscape ? 5 : 4) * page.hu

        TorvaneLogoAsset {
            anchors.horizontalCenter: parent.horizontalCenter
            kind: TorvaneLogoAsset.TorvaneAsset
            width: 40 * page.wu
            height: (page.landscape ? 15 : 8) * page.hu
        }

        Text {
            objectName: "signOutQuestion"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, page.width - 10 * page.wu)
            text: "Are you sure you want to sign out?"
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: 31
            font.weight: Font.Normal
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: page.landscape ? 2 : 1
            columnSpacing: 10 * page.wu
            rowSpacing: 3 * page.hu

            TextButtonWidget {
                objectName: "cancelButton"
                width: page.buttonWidth
                height: page.buttonHeight
                label: "Cancel"
                onPressed: Router.pop()
            }

            TextButtonWidget {
                objectName: "signOutButton"
                width: page.buttonWidth
                height: page.buttonHeight
                label: "Sign Out"
                onPressed: page.controller.removesavePreferncesAtSignOut()
            }
        }
    }

    ErrorMessageWidget {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
        showsOfflineStrip: false
    }

    HelpDialog {
        id: help
        screenName: page.screenName
    }
}
