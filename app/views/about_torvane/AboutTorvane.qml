import QtQuick
import Veloran

// The About page: the application's logo, its version line, the way to the product's page, and
// the terms-of-use link, the legal notice and the privacy-policy link.
Item {
    id: page
    objectName: "aboutTorvanePage"

    property string screenName: "AboutTorvane"

    readonly property var controller: ControllerRegistry.put("AboutTorvaneController")
    readonly property bool landscape: width > height
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    Component.onCompleted: SizeConfig.init(page)

    PageBackground {
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    TitleAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "About"
        shouldCacheBackground: true
        onHelpTap: help.open()
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 25 * page.hu
        spacing: 0

        TorvaneLogoAsset {
            objectName: "aboutLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            kind: TorvaneLogoAsset.TorvaneAssetForAboutTorvane
            width: page.landscape ? 35 * page.wu : 35 * page.hu
            height: (page.landscape ? 35 * page.wu : 30 * page.hu) * 25 / 118
        }

        Item { width: 1; height: 5 * page.hu }

        AboutTorvaneText {
            anchors.horizontalCenter: parent.horizontalCenter
            version: page.controller.version
            buildNumber: page.controller.buildNumber
            onCreditsRequested: credits.open()
        }

        Item { width: 1; height: 10 * page.hu }

        AboutTextWidget {
            objectName: "productSentence"
            anchors.horizontalCenter: parent.horizontalCenter
            prefix: "Visit "
            linkText: page.controller.productDomainText
            suffix: " to learn more about \n this app and your Torvane system!"
            address: page.controller.productPageUrl
            textSize: 23
            onLinkTapped: (address) => page.controller.launchURL(address)
        }
    }

    Row {
        objectName: "aboutLinksRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10 + inner
        anchors.rightMargin: 10 + inner
        anchors.bottom: parent.bottom
        // Never under the bottom strip: a window narrower than 1000 px counts as a phone, whose
        // strip is higher there than the phone's distance.
        anchors.bottomMargin: Math.max(page.controller.linksBottomDistance(DemoModeStore.isDemoMode, page.landscape,
                                                                           SizeConfig.isPhone, page.width),
                                       bottomStrip.height)

        readonly property real inner: (page.landscape ? 10 : 6) * page.wu
        // Spread evenly: the same gap before, between and after the three, never less than this;
        // the legal notice wraps where the window leaves it too little room.
        readonly property real minimumGap: 8
        spacing: Math.max(minimumGap, (width - termsOfUse.width - legalNotice.width - privacyPolicy.width) / 4)
        leftPadding: spacing

        AboutTextWidget {
            id: termsOfUse
            objectName: "termsOfUseLink"
            anchors.verticalCenter: parent.verticalCenter
            linkText: "Terms Of Use"
            address: page.controller.termsOfUseUrl
            onLinkTapped: (address) => page.controller.launchURL(address)
        }
        AboutTextWidget {
            id: legalNotice
            objectName: "legalNotice"
            anchors.verticalCenter: parent.verticalCenter
            maximumWidth: Math.max(0, parent.width - termsOfUse.width - privacyPolicy.width - 4 * parent.minimumGap)
            prefix: page.controller.legalNoticeText
        }
        AboutTextWidget {
            id: privacyPolicy
            objectName: "privacyPolicyLink"
            anchors.verticalCenter: parent.verticalCenter
            linkText: "Privacy Policy"
            address: page.controller.privacyPolicyUrl
            onLinkTapped: (address) => page.controller.launchURL(address)
        }
    }

    ErrorMessageWidget {
        id: bottomStrip
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
    }

    HelpDialog {
        id: help
        screenName: page.screenName
    }

    CreditPopup {
        id: credits
    }
}
