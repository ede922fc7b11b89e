import QtQuick
import Veloran

// The start route: the start picture, behind which the session is loaded and the start decision
// taken; without a stored sign-in it offers "WELCOME" and "DEMO MODE".
Item {
    id: page
    objectName: "splashScreen"

    readonly property bool landscape: width > height
    readonly property var controller: ControllerRegistry.put("SplashScreenController")
    readonly property real gap: (landscape ? 1.5 : 3.5) * SizeConfig.widthUnit

    Component.onCompleted: {
        SizeConfig.init(page)
        // The start decision may push the next page; the root's stack queues it behind this push.
        page.controller.initializeApp()
    }

    Image {
        objectName: "splashPicture"
        anchors.fill: parent
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
        source: page.landscape ? "qrc:/assets/images/splash_screen.png"
                               : "qrc:/assets/images/portrait_splash_screen.png"
    }

    Column {
        objectName: "signInChoices"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80
        spacing: page.gap
        visible: !SignInState.isLogin

        BlurTextButtonWidget {
            objectName: "welcomeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            landscape: page.landscape
            label: "WELCOME"
            onTap: page.controller.welcome()
        }

        BlurTextButtonWidget {
            objectName: "demoModeButton"
            anchors.horizontalCenter: parent.horizontalCenter
            landscape: page.landscape
            label: "DEMO MODE"
            onTap: {
                demoPopup.active = true
                demoPopup.item.open()
            }
        }

        Item {
            objectName: "qrArea"
            anchors.horizontalCenter: parent.horizontalCenter
            width: qrLoader.item ? qrLoader.item.width : 0
            height: qrLoader.item ? qrLoader.item.height : 0

            Loader {
                id: qrLoader
                sourceComponent: {
                    switch (page.controller ? page.controller.qrArea : SplashScreenController.NoQr) {
                    case SplashScreenController.QrPending: return qrSpinner
                    case SplashScreenController.QrBlock: return qrBlock
                    default: return null
                    }
                }
            }
        }
    }

    // The confirmation is built when it is first asked for: built with the page, its picture and
    // its shadows would be decoded and compiled before the first screen shows.
    Loader {
        id: demoPopup
        active: false
        sourceComponent: DemoModePopup {
            landscape: page.landscape
            onAccepted: page.controller.enterDemoMode()
        }
    }

    Component {
        id: qrSpinner
        CircularProgressBar {
            objectName: "qrSpinner"
            color: "white"
        }
    }

    Component {
        id: qrBlock
        Column {
            objectName: "qrBlock"
            spacing: 0.5 * SizeConfig.widthUnit

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 200

                CircularProgressBar {
                    anchors.centerIn: parent
                    visible: !page.controller || page.controller.qrImageUrl === ""
                    color: "white"
                }
                Image {
                    objectName: "qrPicture"
                    anchors.fill: parent
                    visible: !!page.controller && page.controller.qrImageUrl !== ""
                    source: page.controller ? page.controller.qrImageUrl : ""
                    fillMode: Image.PreserveAspectFit
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Sign In from your Phone"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
            }
        }
    }
}
