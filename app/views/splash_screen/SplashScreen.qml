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
    // Whether the start decision has run: until then the QR area is not built, since the desktop
    // answers at once that it shows none, before any frame could show its spinner.
    property bool started: false

    Component.onCompleted: {
        SizeConfig.init(page)
        // The start decision may push the next page; the root's stack queues it behind this push.
        page.controller.initializeApp()
        page.started = true
    }

    Image {
        objectName: "splashPicture"

        readonly property string asset: StartPicture.asset(page.landscape)
        readonly property real pixelWidth: width * SizeConfig.devicePixelRatio
        readonly property real pixelHeight: height * SizeConfig.devicePixelRatio

        anchors.fill: parent
        fillMode: Image.Stretch
        smooth: true
        // The copy prepared for the window's first size is drawn about pixel for pixel.
        mipmap: !PreparedPictures.isPrepared(asset, pixelWidth, pixelHeight)
        // Nothing before the page has its size: the first page is made before the window lays
        // it out, at 0 × 0, which would decode the portrait picture in vain.
        // Not once the start decision has opened another page over this one (a stored sign-in).
        source: page.width > 0 && page.height > 0 && !page.controller.handedOn
                ? StartPicture.source(PreparedPictures.urlFor(asset, pixelWidth, pixelHeight)) : ""
    }

    Column {
        objectName: "signInChoices"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 80
        spacing: page.gap
        visible: !SignInStore.isLogin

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
                // The popup stays unnamed here: naming its type would load its file with the page (see below).
                demoPopup.item.open() // qmllint disable type
            }
        }

        Item {
            objectName: "qrArea"
            anchors.horizontalCenter: parent.horizontalCenter
            width: qrLoader.item ? (qrLoader.item as Item).width : 0
            height: qrLoader.item ? (qrLoader.item as Item).height : 0

            Loader {
                id: qrLoader
                objectName: "qrLoader"
                readonly property int qrArea: page.controller ? page.controller.qrArea : SplashScreenController.NoQr
                // Nothing to load once a stored sign-in has gone on: loaded from here, its file would
                // wait behind the next page's, which the engine's loader thread is reading ahead.
                source: !page.started || page.controller.handedOn || qrArea === SplashScreenController.NoQr
                        ? "" : "SplashQrArea.qml"
            }
            Binding {
                target: qrLoader.item
                property: "qrArea"
                value: qrLoader.qrArea
                when: qrLoader.item !== null
            }
            Binding {
                target: qrLoader.item
                property: "imageUrl"
                value: page.controller ? page.controller.qrImageUrl : ""
                when: qrLoader.item !== null
            }
        }
    }

    // The confirmation is built when it is first asked for, from its own file: built with the
    // page, its picture and its shadows would be decoded and compiled, and the effects' modules
    // loaded, before the first screen shows.
    Loader {
        id: demoPopup
        active: false
        source: "DemoModePopup.qml"
    }
    Binding {
        target: demoPopup.item
        property: "landscape"
        value: page.landscape
        when: demoPopup.item !== null
    }
    Connections {
        target: demoPopup.item
        function onAccepted() { page.controller.enterDemoMode() }
    }
}
