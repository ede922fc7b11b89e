import QtQuick
import Qt5Compat.GraphicalEffects
import Veloran

// My Account: the signed-in account's e-mail and role, and "User Profile", which opens the
// account web site.
Item {
    id: page
    objectName: "myAccountPage"

    property string screenName: "Myaccount"

    readonly property var controller: ControllerRegistry.put("MyaccountController")
    readonly property bool landscape: width > height
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    Component.onCompleted: SizeConfig.init(page)

    PageBackground {
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    TitleAppBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "My Account"
        shouldCacheBackground: true
        onHelpTap: help.open()
    }

    // Landscape: logo | divider | details, in one row.
    Item {
        objectName: "myAccountLandscape"
        anchors.fill: parent
        visible: page.landscape

        TorvaneLogoAsset {
            id: landscapeLogo
            x: 12 * page.wu
            anchors.verticalCenter: parent.verticalCenter
            kind: TorvaneLogoAsset.TorvaneAssetForAboutTorvane
            width: 25 * page.wu
            height: width * 25 / 118
        }

        Rectangle {
            id: verticalDivider
            x: landscapeLogo.x + landscapeLogo.width + 5 * page.wu
            y: 25 * page.hu
            width: 1
            height: parent.height - 50 * page.hu
            color: "white"
        }

        AccountDetails {
            x: verticalDivider.x + verticalDivider.width + 5 * page.wu
            anchors.verticalCenter: parent.verticalCenter
            width: 45 * page.wu
            landscape: true
            onUserProfile: page.controller.launchURL()
        }
    }

    // Portrait: logo, divider and details in one centred column.
    Column {
        objectName: "myAccountPortrait"
        visible: !page.landscape
        anchors.centerIn: parent
        width: parent.width - 10 * page.hu
        spacing: 5 * page.hu

        TorvaneLogoAsset {
            anchors.horizontalCenter: parent.horizontalCenter
            kind: TorvaneLogoAsset.TorvaneAssetForAboutTorvane
            width: 70 * page.wu
            height: width * 25 / 118
        }

        Rectangle {
            width: parent.width
            height: 2
            color: "white"
        }

        AccountDetails {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(80 * page.hu, parent.width)
            landscape: false
            onUserProfile: page.controller.launchURL()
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
    }

    // MyaccountPage::userAccountDetails.
    component AccountDetails: Column {
        id: details

        property bool landscape
        readonly property real wu: SizeConfig.widthUnit
        readonly property real hu: SizeConfig.heightUnit

        signal userProfile()

        spacing: 2 * hu

        UserProfileInfo {
            objectName: details.landscape ? "accountLine" : "accountLinePortrait"
            label: "Account"
            value: UserProfileSingleton.email
        }

        UserProfileInfo {
            objectName: details.landscape ? "roleLine" : "roleLinePortrait"
            label: "Role"
            value: UserProfileSingleton.accountRole
        }

        Item {
            width: 1
            height: 3 * details.hu
        }

        Item {
            objectName: details.landscape ? "userProfileButton" : "userProfileButtonPortrait"
            width: details.landscape ? 20 * details.wu : 20 * details.hu
            height: details.landscape ? 8 * details.hu : 8 * details.wu

            DropShadow {
                anchors.fill: face
                source: face
                horizontalOffset: 0
                verticalOffset: 4
                radius: 10
                samples: 21
                color: Qt.rgba(0, 0, 0, 0.3)
            }

            Rectangle {
                id: face
                anchors.fill: parent
                radius: 15
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.35) }
                    GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.2) }
                }
            }

            Text {
                anchors.fill: parent
                text: "User Profile"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 27
                fontSizeMode: Text.Fit
                minimumPixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            Rectangle {
                anchors.fill: parent
                radius: face.radius
                color: "white"
                opacity: profileArea.pressed ? 0.2 : 0
                Behavior on opacity { NumberAnimation { duration: 120 } }
            }

            MouseArea {
                id: profileArea
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: details.userProfile()
            }
        }
    }

    // One line of the details: label, ": " and the value, which comes from the cloud.
    component UserProfileInfo: Text {
        property string label
        property string value

        width: parent ? parent.width : implicitWidth
        text: label + ": " + IsolatedText.of(value)
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 23
        wrapMode: Text.WrapAnywhere
    }
}
