import QtQuick
import Veloran

// The teacher-microphone page: the room's teacher microphones with Locate, the base station's
// audio options, and the microphone's buttons; only a graphic of the microphone for the models
// without those. Opened by pushing it, or by the route "/TeachersMic".
Item {
    id: page
    objectName: "teacherMicPage"

    property string screenName: "TeacherMic"

    readonly property var micController: ControllerRegistry.put("TeachersmicController")
    readonly property bool landscape: width > height
    readonly property bool phone: SizeConfig.isPhone
    readonly property bool demo: DemoModeStore.isDemoMode
    readonly property bool hasMics: MicrophoneDisplay.teacherRows.length > 0
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real contentHeight: strips.y - content.y

    Component.onCompleted: SizeConfig.init(page)

    // The picture's zoom lives as long as the page.
    TeacherMicZoom {
        id: pictureZoom
    }

    PageBackground {
        picture: SelectedBackground.assetUrl(page.micController.backgroundImage)
    }

    TitleAppBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "Teacher Mic"
        onHelpTap: help.open()
    }

    Item {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: strips.top

        Loader {
            anchors.fill: parent
            sourceComponent: MicrophoneDisplay.isPictureOnlyModel ? pictureOnly
                             : page.landscape ? landscapeContent : portraitContent
        }
    }

    // Picture-only models: the fixed microphone graphic.
    // qmllint disable unqualified
    Component {
        id: pictureOnly

        Item {
            readonly property real gap: !page.landscape && (page.hasMics || page.demo) ? 5 * page.hu : 0

            Image {
                objectName: "teacherMicGraphic"
                anchors.horizontalCenter: parent.horizontalCenter
                y: page.landscape ? 0 : Math.max(parent.gap, (parent.height - height) / 2)
                width: parent.width
                height: (page.landscape ? (page.phone ? 75 : 80) : 40) * page.hu
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
                sourceSize.height: height * 2
                source: "qrc:/assets/images/Teacher_mic_graphics.png"
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: landscapeContent

        Item {
            id: halves
            objectName: "teacherMicLandscape"

            readonly property bool alignTop: page.hasMics && !page.demo
            readonly property real rowTop: 5 * page.hu
            readonly property real rowSpace: height - rowTop

            TeacherMicOptionsPanel {
                id: options
                visible: !page.demo
                x: 35
                width: halves.width / 2 - 70
                height: 70 * page.hu
                y: halves.rowTop + (halves.alignTop ? 0 : Math.max(0, (halves.rowSpace - height) / 2))
                micController: page.micController
            }

            TeacherMicPictureArea {
                id: pictureArea
                x: page.demo ? 0 : halves.width / 2
                width: page.demo ? halves.width : halves.width / 2
                height: Math.min(implicitHeight, halves.rowSpace)
                y: halves.rowTop + (halves.alignTop ? 0 : Math.max(0, (halves.rowSpace - height) / 2))
                landscape: true
                availableHeight: halves.rowSpace
                zoom: pictureZoom
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: portraitContent

        Column {
            objectName: "teacherMicPortrait"

            Item {
                objectName: "teacherMicTopGap"
                width: 1
                height: page.hasMics || page.demo ? 5 * page.hu : 0
            }

            TeacherMicOptionsPanel {
                visible: !page.demo
                width: parent.width
                height: page.height / (page.hasMics ? 3.5 : 6.5)
                micController: page.micController
            }

            Item {
                visible: !page.demo
                width: parent.width
                height: 3 * page.hu + 1

                Rectangle {
                    y: 2 * page.hu
                    width: parent.width
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }

            TeacherMicPictureArea {
                id: portraitPicture
                width: parent.width
                height: Math.min(implicitHeight, availableHeight)
                landscape: false
                availableHeight: Math.max(0, page.contentHeight - y)
                zoom: pictureZoom
            }
        }
    }
    // qmllint enable unqualified

    ErrorMessageWidget {
        id: strips
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
        height: implicitHeight
    }

    RefreshPill {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: strips.top
    }

    HelpDialog {
        id: help
        screenName: page.screenName
        verticalInset: 8 * page.hu
    }
}
