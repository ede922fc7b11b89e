import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veloran

// The background chooser: the offered pictures in a grid, a tick on the current one; a tap makes
// a picture the background of every page.
Item {
    id: page
    objectName: "backgroundImageScreen"

    readonly property string screenName: "BackgroundScreen"
    // While the settings screen is open this is the instance it registered.
    readonly property var controller: ControllerRegistry.put("BackgroundImageController")

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    PageBackground {
        objectName: "backgroundImageBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    // Keeps the cells' full pictures decoded while the chooser is open.
    Repeater {
        model: page.controller.decodingImages

        // qmllint disable unqualified
        Image {
            required property string modelData
            visible: false
            asynchronous: true
            source: SelectedBackground.assetUrl(modelData)
            onStatusChanged: {
                if (status === Image.Ready)
                    page.controller.imageResolved(modelData, true)
                else if (status === Image.Error)
                    page.controller.imageResolved(modelData, false)
            }
        }
        // qmllint enable unqualified
    }

    ColumnLayout {
        anchors.fill: parent
        // The grid ends above the bottom strip, so that its last row scrolls clear of it.
        anchors.bottomMargin: strips.height
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: "Background Image"
            backgroundChangeImage: page.controller.backgroundImage
            onHelpTap: helpDialog.open()
        }

        Flickable {
            id: scroller
            objectName: "backgroundGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: grid.height + 2 * page.hu
            boundsBehavior: Flickable.StopAtBounds

            // In the grid's right margin.
            ScrollBar.vertical: PageScrollBar {
                objectName: "backgroundScrollBar"
            }

            Grid {
                id: grid
                x: 8 * page.wu
                y: page.hu
                width: scroller.width - 16 * page.wu
                columns: page.landscape ? 3 : 2
                rowSpacing: 20
                columnSpacing: 60

                readonly property real cellWidth: (width - (columns - 1) * columnSpacing) / columns

                Repeater {
                    model: page.controller.images

                    // qmllint disable unqualified
                    BackgroundImageCell {
                        controller: page.controller
                        width: grid.cellWidth
                        height: grid.cellWidth / 1.5
                    }
                    // qmllint enable unqualified
                }
            }
        }
    }

    ErrorMessageWidget {
        id: strips
        anchors.left: parent.left
        anchors.bottom: parent.bottom
    }

    HelpDialog {
        id: helpDialog
        screenName: page.screenName
        verticalInset: (page.landscape ? 32 : 36) * page.hu
    }
}
