import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veloran

// The status-light page: which colour pattern of the classroom light means what. Read-only.
Item {
    id: page
    objectName: "glimraPage"

    readonly property string screenName: "Glimra"
    readonly property var controller: ControllerRegistry.put("GlimraController")

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool demo: DemoModeStore.isDemoMode

    PageBackground {
        objectName: "glimraBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: "Glimra"
            onHelpTap: helpDialog.open()
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            Image {
                objectName: "glimraSinglePicture"
                visible: page.controller.singlePicture !== ""
                anchors.fill: parent
                anchors.bottomMargin: page.demo ? 8 * page.hu : 0
                source: visible ? SelectedBackground.assetUrl(page.controller.singlePicture) : ""
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
            }

            Flickable {
                id: scroller
                objectName: "glimraSections"
                visible: page.controller.singlePicture === ""
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: arrangement.height + 3 * page.hu + (page.demo ? 8 : 3) * page.hu
                boundsBehavior: Flickable.StopAtBounds

                ScrollBar.vertical: PageScrollBar {
                    objectName: "glimraScrollBar"
                }

                Loader {
                    id: arrangement
                    x: 8 * page.wu
                    y: 3 * page.hu
                    width: scroller.width - 16 * page.wu
                    sourceComponent: page.landscape ? landscapeView : portraitView
                }
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: portraitView

        Column {
            spacing: 3 * page.hu

            Repeater {
                model: ["key", "system", "sending", "alerts", "receiving"]

                GlimraSectionBox {
                    required property string modelData
                    objectName: "glimraSection_" + modelData
                    width: parent.width
                    section: page.controller.sections[modelData]
                }
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: landscapeView

        Row {
            spacing: 2 * page.wu

            Repeater {
                model: [["key", "system", "receiving"], ["sending", "alerts"]]

                Column {
                    id: sectionColumn
                    required property var modelData
                    width: (arrangement.width - 2 * page.wu) / 2
                    spacing: 3 * page.hu

                    Repeater {
                        model: sectionColumn.modelData

                        GlimraSectionBox {
                            required property string modelData
                            objectName: "glimraSection_" + modelData
                            width: parent.width
                            section: page.controller.sections[modelData]
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    ErrorMessageWidget {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        showsOfflineStrip: false
    }

    HelpDialog {
        id: helpDialog
        screenName: page.screenName
        verticalInset: (page.landscape ? 10 : 15) * page.hu
    }
}
