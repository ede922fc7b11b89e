import QtQuick
import Veloran

// The connectivity-error screen of the connect-by-address form: "Retry" goes back to the form
// once the network is there again.
Item {
    id: page
    objectName: "connectivityErrorScreen"

    property string screenName: "ConnectivityErrorScreen"
    property string backgroundImage: "assets/images/background/appbackground_BlueCircles.png"

    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    Component.onCompleted: {
        SizeConfig.init(page)
        // The home controller is put here, as the form's next page expects it.
        ControllerRegistry.put("HomescreenController")
        backgroundImage = SelectedBackground.selectedBackgroundImagePath
    }

    PageBackground {
        picture: SelectedBackground.assetUrl(page.backgroundImage)
    }

    TitleAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: ""
        onHelpTap: help.open()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 15 * page.hu
        spacing: 0

        TorvaneLogoAsset {
            objectName: "connectivityErrorLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: TorvaneLogoAsset.TorvaneAsset
            // 12 hu high, narrowed to the window where a tall portrait window makes it wider.
            height: Math.min(12 * page.hu, 0.9 * page.width * 88 / 512)
            width: height * 512 / 88
        }

        Item { width: 1; height: 15 * page.hu }

        ConnectivityCheckText {
            anchors.horizontalCenter: parent.horizontalCenter
        }

        Item { width: 1; height: 13 * page.hu }

        TextButtonWidget {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30 * page.wu
            height: 10 * page.hu
            label: "Retry"
            onPressed: {
                if (ConnectionUtil.online)
                    Router.pop()
            }
        }
    }

    HelpDialog {
        id: help
        screenName: page.screenName
    }
}
