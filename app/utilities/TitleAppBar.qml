import QtQuick
import QtQuick.Layouts
import Veloran

// TitleAppBar: back control, centred title, optional refresh button and the help button.
// Handlers: onHelpTap, onTappedForRefresh. It takes its orientation from the window.
Item {
    id: bar

    property string title
    property url backIcon: "qrc:/assets/icons/arrow_back.svg"
    property url helpIcon: "qrc:/assets/icons/help_outline.svg"
    property bool shouldShowRefresh: false
    property bool isVolumeLevelBack: false
    // Handed to the page below as the closed page's result; undefined hands none.
    property var backgroundChangeImage: undefined
    property bool shouldCacheBackground: false
    // Replaces the default back control.
    property Component backButton: null
    property bool isHelpIcon: true

    signal helpTap()
    signal tappedForRefresh()

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real actionIconSize: landscape ? 5 * wu : 8 * wu
    readonly property size actionBox: Qt.size(landscape ? 4 * wu : 10 * wu, 7 * hu)

    implicitHeight: row.implicitHeight + row.anchors.topMargin

    Component.onCompleted: SizeConfig.init(bar)

    function goBack() {
        if (bar.shouldCacheBackground)
            backgroundCache.source = SelectedBackground.assetUrl(SelectedBackground.selectedBackgroundImagePath)
        TitleBarActions.goBack(bar.isVolumeLevelBack, bar.backgroundChangeImage)
    }

    // Loading the background before going back lets the page below draw it at once.
    Image {
        id: backgroundCache
        visible: false
        asynchronous: true
    }

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: bar.landscape ? 1.5 * bar.hu : 1.5 * bar.wu
        anchors.rightMargin: bar.landscape ? 3 * bar.wu : 3 * bar.hu
        spacing: 0

        Loader {
            objectName: "titleBackControl"
            sourceComponent: bar.backButton ? bar.backButton : defaultBack
        }

        Text {
            objectName: "titleText"
            Layout.fillWidth: true
            text: bar.title
            color: "white"
            font.pixelSize: 40
            font.weight: Font.Normal
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }

        Item {
            objectName: "titleRefreshButton"
            visible: bar.shouldShowRefresh
            Layout.preferredWidth: bar.shouldShowRefresh ? bar.actionBox.width : 0
            Layout.preferredHeight: bar.shouldShowRefresh ? bar.actionBox.height : 0

            Image {
                anchors.centerIn: parent
                width: bar.actionIconSize
                height: bar.actionIconSize
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: "qrc:/assets/icons/refresh.svg"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: bar.tappedForRefresh()
            }
        }

        Item {
            Layout.preferredWidth: bar.landscape ? 25 : 10
        }

        Item {
            objectName: "titleHelpButton"
            Layout.preferredWidth: bar.actionBox.width
            Layout.preferredHeight: bar.actionBox.height

            Image {
                objectName: "titleHelpIcon"
                anchors.centerIn: parent
                visible: bar.isHelpIcon
                width: bar.actionIconSize
                height: bar.actionIconSize
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: bar.helpIcon
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: bar.helpTap()
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: defaultBack

        Item {
            objectName: "titleBackButton"
            implicitWidth: (bar.landscape ? 8 * bar.wu : 8 * bar.hu) + 2 * bar.wu
            implicitHeight: 8 * bar.hu

            Item {
                objectName: "titleBackTapBox"
                x: 2 * bar.wu
                width: bar.landscape ? 8 * bar.wu : 8 * bar.hu
                height: 8 * bar.hu

                Image {
                    anchors.centerIn: parent
                    width: bar.landscape ? 4 * bar.wu : 4 * bar.hu
                    height: width
                    // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                    sourceSize: Qt.size(width, height) // qmllint disable type
                    source: bar.backIcon
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: bar.goBack()
                }
            }
        }
    }
    // qmllint enable unqualified
}
