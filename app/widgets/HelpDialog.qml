import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veloran

// The help popup of a page, keyed by its screen name: an information icon, the page's help
// title and text, a divider and the user-guide and support links. A tap outside closes it.
AppPopup {
    id: dialog

    property string screenName
    // Distance from the window's top and bottom edges; by default the page's own.
    property real verticalInset: HelpDialogContent.verticalInsetUnits(screenName, landscape) * SizeConfig.heightUnit

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real sp: SizeConfig.sp
    readonly property bool hasBody: HelpDialogContent.hasHelpScreenData(screenName)
    // The card and the texts are made when the popup first opens: a page's first frame needs
    // none of them (rich text layout, the glow's graphical-effects module).
    property bool built: false

    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 0
    x: 18 * wu
    y: verticalInset
    width: parent ? parent.width - 36 * wu : 0
    height: parent ? Math.max(10 * hu, parent.height - 2 * verticalInset) : 0

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.26)
    }

    onAboutToShow: {
        dialog.built = true
        SizeConfig.init(dialog.parent)
        // The content is made above, at once: the loader is synchronous. Its item has no type name.
        content.item.scrollToTop() // qmllint disable type
    }

    // From its own file, so that its module is not loaded with the page.
    background: Loader {
        active: dialog.built
        source: "HelpDialogCard.qml"
    }

    // onAboutToShow reaches the content through the loader's id: built with the popup, not deferred.
    contentItem: Loader { // qmllint disable deferred-property-id
        id: content
        active: dialog.built
        // qmllint disable unqualified
        sourceComponent: Component {
            Item {
                function scrollToTop() {
                    body.contentY = 0
                }

                Image {
                    objectName: "helpInfoIcon"
                    x: 4 * dialog.wu + (10 * dialog.wu - width) / 2
                    y: 2 * dialog.hu
                    height: dialog.landscape ? 3 * dialog.wu : 5 * dialog.wu
                    width: height
                    // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                    sourceSize: Qt.size(width, height) // qmllint disable type
                    source: "qrc:/assets/icons/info_outline.svg"
                }

                Text {
                    objectName: "helpTitle"
                    x: 14 * dialog.wu
                    y: 2 * dialog.hu
                    width: 40 * dialog.wu
                    text: HelpDialogContent.helpScreenTitles(dialog.screenName)
                    textFormat: Text.PlainText
                    color: "#616161"
                    font.pixelSize: Math.max(1, 12 * dialog.sp)
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                }

                Flickable {
                    id: body
                    objectName: "helpBody"
                    visible: dialog.hasBody
                    x: 2 * dialog.wu
                    y: 8 * dialog.hu
                    width: 60 * dialog.wu
                    height: Math.max(0, parent.height - y - 2 * dialog.hu)
                    clip: true
                    contentWidth: width
                    contentHeight: bodyColumn.height
                    boundsBehavior: Flickable.StopAtBounds

                    ScrollBar.vertical: PageScrollBar {
                        objectName: "helpScrollBar"
                        lightSurface: true
                    }

                    Column {
                        id: bodyColumn
                        width: body.width

                        MainDiscriptionTextWidget {
                            objectName: "helpText"
                            width: parent.width
                            leftPadding: 2 * dialog.wu
                            rightPadding: 2 * dialog.wu
                            text: HelpDialogContent.helpScreenData(dialog.screenName, 8 * dialog.sp, 7 * dialog.sp)
                        }

                        Item {
                            width: 1
                            height: 20
                        }

                        Item {
                            objectName: "helpDivider"
                            width: parent.width
                            height: 2 + 4 * dialog.hu

                            Rectangle {
                                x: 2 * dialog.wu
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 4 * dialog.wu
                                height: 1
                                color: "#9e9e9e"
                            }
                        }

                        MainDiscriptionTextWidget {
                            objectName: "helpUserGuide"
                            width: parent.width
                            leftPadding: 2 * dialog.wu
                            rightPadding: 2 * dialog.wu
                            text: HelpDialogContent.userGuideFooter(7 * dialog.sp, 7 * dialog.sp)
                        }

                        MainDiscriptionTextWidget {
                            objectName: "helpSupport"
                            width: parent.width
                            leftPadding: 2 * dialog.wu
                            rightPadding: 2 * dialog.wu
                            text: HelpDialogContent.supportFooter(7 * dialog.sp, 7 * dialog.sp)
                        }

                        Item {
                            width: 1
                            height: 20
                        }
                    }
                }
            }
        }
        // qmllint enable unqualified
    }
}
