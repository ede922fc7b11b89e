import QtQuick
import Veloran

// The camera settings page: the background and a title bar, nothing else.
Item {
    id: page
    objectName: "vistrelSettingScreen"

    readonly property string screenName: "VistrelSetting"
    readonly property var controller: ControllerRegistry.put("VistrelSettingController")

    Component.onCompleted: SizeConfig.init(page)

    PageBackground {
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    TitleAppBar {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "Vistrel Settings "
        onHelpTap: help.open()
    }

    HelpDialog {
        id: help
        screenName: page.screenName
    }
}
