import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Veloran

// ControlPage: the base station's programmed events as a grid of buttons; a tap fires the event.
Item {
    id: page
    objectName: "controlPage"

    readonly property bool landscape: width > height
    readonly property var controller: ControllerRegistry.put("ControlPageController")
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool phone: SizeConfig.isPhone

    Component.onCompleted: {
        SizeConfig.init(page)
        page.controller.pageOpened()
    }

    PageBackground {
        objectName: "controlPageBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: "Controls"
            isHelpIcon: false
            // The page has no help popup.
            onHelpTap: {}
        }

        Item {
            id: body
            objectName: "controlPageBody"
            Layout.fillWidth: true
            Layout.fillHeight: true

            CircularProgressBar {
                objectName: "controlPageSpinner"
                anchors.centerIn: parent
                visible: page.controller.body === ControlPageController.Loading
                color: "white"
            }

            Text {
                objectName: "noEventsText"
                anchors.centerIn: parent
                visible: page.controller.body === ControlPageController.NoEvents
                text: "No Events Activate.."
                color: "white"
                font.pixelSize: 22
            }

            Flickable {
                id: grid
                objectName: "eventGrid"
                anchors.fill: parent
                visible: page.controller.body === ControlPageController.Buttons
                clip: true
                contentWidth: width
                contentHeight: cells.height + 2 * edge
                flickableDirection: Flickable.VerticalFlick
                // Scrollable even when everything fits.
                boundsBehavior: Flickable.DragOverBounds

                readonly property int columns: !page.landscape && page.phone ? 2 : 3
                readonly property real ratio: page.phone ? (page.landscape ? 4.583333333333334 : 3.0)
                                                         : (page.landscape ? 5.5 : 4.090909090909091)
                readonly property real edge: page.landscape ? 5 * page.hu : 3 * page.hu
                readonly property real cellWidth: Math.max(0, (width - (columns - 1) * cells.columnSpacing) / columns)
                // Never less than the buttons' shadow reaches beyond them (5 to the right and a
                // blur of 10), so that the view's edge does not cut the right column's shadow on
                // a narrow window.
                readonly property real shadowReach: 15
                readonly property real indent: Math.max(shadowReach, !page.landscape ? 2 * page.wu
                                                                                     : (page.phone ? 3 * page.wu : 4 * page.wu))

                Grid {
                    id: cells
                    y: grid.edge
                    width: grid.width
                    columns: grid.columns
                    rowSpacing: 40
                    columnSpacing: 10

                    Repeater {
                        model: page.controller.body === ControlPageController.Buttons ? page.controller.buttons : []

                        // qmllint disable unqualified
                        Item {
                            id: cell
                            objectName: "eventButton" + index
                            width: grid.cellWidth
                            height: grid.cellWidth / grid.ratio

                            required property var modelData
                            required property int index

                            DropShadow {
                                anchors.fill: face
                                source: face
                                horizontalOffset: 5
                                verticalOffset: 5
                                radius: 10
                                samples: 21
                                color: Qt.rgba(0, 0, 0, 0.12)
                            }

                            Rectangle {
                                id: face
                                objectName: "eventButtonFace"
                                anchors.fill: parent
                                anchors.leftMargin: grid.indent
                                anchors.rightMargin: grid.indent
                                radius: 15
                                color: Qt.rgba(0, 0, 0, 0.3)
                                border.color: Qt.rgba(1, 1, 1, 0.5)
                                border.width: 1

                                Text {
                                    objectName: "eventButtonLabel"
                                    anchors.fill: parent
                                    anchors.margins: 6
                                    text: cell.modelData.label
                                    textFormat: Text.PlainText
                                    color: "white"
                                    font.pixelSize: 22
                                    font.weight: Font.Normal
                                    fontSizeMode: Text.Fit
                                    minimumPixelSize: 12
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }

                                // The press ripple of a button that fires something.
                                Rectangle {
                                    anchors.fill: parent
                                    radius: face.radius
                                    color: "white"
                                    opacity: tap.pressed ? 0.2 : 0
                                    Behavior on opacity { NumberAnimation { duration: 120 } }
                                }

                                MouseArea {
                                    id: tap
                                    objectName: "eventButtonTap"
                                    anchors.fill: parent
                                    enabled: cell.modelData.active
                                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                                    onClicked: page.controller.fireEvent(cell.index)
                                }
                            }
                        }
                        // qmllint enable unqualified
                    }
                }

                ScrollBar.vertical: PageScrollBar {
                    objectName: "eventGridScrollBar"
                }
            }
        }
    }

    ErrorMessageWidget {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
    }
}
