import QtQuick
import QtQuick.Layouts
import Veloran

// The clock settings: the clock's date format and the idle time before the screen saver. A choice
// is stored the moment it is made.
Item {
    id: page
    objectName: "clockSetting"

    readonly property string screenName: "ClockSetting"
    readonly property var controller: ControllerRegistry.put("ClockSettingsController")

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real boxWidth: (landscape ? 40 : 52) * wu

    PageBackground {
        objectName: "clockSettingBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: "Clock Settings"
            onHelpTap: helpDialog.open()
        }

        DividerWidget {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 6 * page.wu
            Layout.rightMargin: 6 * page.wu

            Text {
                objectName: "dateFormatLabel"
                Layout.fillWidth: true
                text: "Date Format"
                color: "white"
                font.pixelSize: 31
                elide: Text.ElideRight
            }
            DropDownBox {
                objectName: "dateFormatBox"
                Layout.preferredWidth: page.boxWidth
                texts: page.controller.dateFormatTexts
                selectedIndex: page.controller.selectedFormatIndex
                onChosen: index => page.controller.chooseDateFormat(index)
            }
        }

        DividerWidget {
            Layout.fillWidth: true
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 6 * page.wu
            Layout.rightMargin: 6 * page.wu

            Text {
                objectName: "displayAfterLabel"
                Layout.fillWidth: true
                text: "Display After..."
                color: "white"
                font.pixelSize: 31
                elide: Text.ElideRight
            }
            DropDownBox {
                objectName: "displayAfterBox"
                Layout.preferredWidth: page.boxWidth
                texts: page.controller.timeTexts
                selectedIndex: page.controller.selectedTimeIndex
                onChosen: index => page.controller.chooseTimeAfter(index)
            }
        }

        DividerWidget {
            Layout.fillWidth: true
        }

        Item {
            Layout.fillHeight: true
        }
    }

    ErrorMessageWidget {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
    }

    HelpDialog {
        id: helpDialog
        screenName: page.screenName
        verticalInset: (page.landscape ? 24 : 28) * page.hu
    }
}
