import QtQuick
import Veloran

// The start route: the start picture, behind which the session is loaded.
Item {
    id: page
    objectName: "splashScreen"

    readonly property bool landscape: width > height
    readonly property var controller: ControllerRegistry.put("SplashScreenController")

    Image {
        objectName: "splashPicture"
        anchors.fill: parent
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
        source: page.landscape ? "qrc:/assets/images/splash_screen.png"
                               : "qrc:/assets/images/portrait_splash_screen.png"
    }

    Component.onCompleted: {
        ConnectionUtil.initialise()
        page.controller.initializePrefs()
    }
}
