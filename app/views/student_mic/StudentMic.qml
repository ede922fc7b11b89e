import QtQuick
import Veloran

// The student-microphone page: the student microphones the base station knows, with Locate,
// and the student microphone's picture with its button legend; only a graphic of the microphone
// for the models without a list. Opened by pushing it, or by the route "/studentmic".
Item {
    id: page
    objectName: "studentMicPage"

    property string screenName: "StudentMic"

    readonly property var micController: ControllerRegistry.put("StudentMicController")
    readonly property bool landscape: width > height
    readonly property bool phone: SizeConfig.isPhone
    readonly property bool demo: DemoModeStore.isDemoMode
    readonly property bool hasMics: MicrophoneDisplay.studentRows.length > 0
    readonly property bool showsList: !demo && hasMics
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    Component.onCompleted: {
        SizeConfig.init(page)
        // Once per opening, right after the page is built.
        Qt.callLater(page.micController.getMicInfo)
    }

    PageBackground {
        picture: SelectedBackground.assetUrl(page.micController.backgroundImage)
    }

    TitleAppBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "Student Mic"
        onHelpTap: help.open()
    }

    Item {
        id: content
        objectName: "studentMicContent"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.topMargin: page.hasMics ? 0 : 4 * page.hu
        anchors.bottom: strips.top
        anchors.leftMargin: 10 * page.wu
        anchors.rightMargin: 10 * page.wu

        Loader {
            anchors.fill: parent
            sourceComponent: MicrophoneDisplay.isPictureOnlyModel ? pictureOnly
                             : page.landscape ? landscapeContent : portraitContent
        }
    }

    // qmllint disable unqualified
    Component {
        id: pictureOnly

        Item {
            Image {
                objectName: "studentMicGraphic"
                anchors.horizontalCenter: parent.horizontalCenter
                y: page.landscape ? 0 : Math.max(0, (parent.height - height) / 2)
                width: parent.width
                height: (page.landscape ? (page.phone ? 70 : 80) : 50) * page.hu
                fillMode: Image.PreserveAspectFit
                smooth: true
                sourceSize.height: height
                source: "qrc:/assets/images/Student_Mic_graphic.svg"
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: landscapeContent

        Item {
            id: landscapeRoot
            objectName: "studentMicLandscape"

            readonly property bool loading: !page.demo && !MicEventStore.hasLocalMicInfoLoaded
            readonly property bool split: page.showsList || loading

            Item {
                id: listRegion
                width: parent.split ? parent.width / 2 : 0
                height: parent.height

                CircularProgressBar {
                    objectName: "studentMicSpinner"
                    anchors.centerIn: parent
                    visible: landscapeRoot.loading
                    color: "white"
                }

                StudentMicList {
                    visible: page.showsList && !landscapeRoot.loading
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 70 * page.hu
                }
            }

            StudentMicInformation {
                landscape: page.landscape
                anchors.left: listRegion.right
                anchors.right: parent.right
                // Apart from the list, whose Locate controls end where the half ends; the same
                // on the other side keeps the column centred in its half.
                anchors.leftMargin: parent.split ? 4 * page.wu : 0
                anchors.rightMargin: anchors.leftMargin
                anchors.verticalCenter: parent.verticalCenter
                availableHeight: parent.height
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: portraitContent

        Column {
            id: portraitColumn
            objectName: "studentMicPortrait"

            StudentMicList {
                visible: page.showsList
                width: parent.width
                height: visible ? page.height / 3.5 : 0
            }

            Item {
                visible: page.showsList
                width: parent.width
                height: 3 * page.hu + 1

                Rectangle {
                    y: 2 * page.hu
                    width: parent.width
                    height: 1
                    color: Qt.rgba(1, 1, 1, 0.7)
                }
            }

            StudentMicInformation {
                landscape: page.landscape
                width: parent.width
                availableHeight: portraitColumn.height - y
            }
        }
    }
    // qmllint enable unqualified

    component StudentMicList: MicrophoneList {
        objectName: "studentMicList"
        model: MicrophoneDisplay.studentRows
        icon: "qrc:/assets/images/studentMic_Icon.svg"
        flexibleIcon: true
        titleSize: SizeConfig.isPhone ? 13 : 17
        scrolls: true
    }

    // _StudentMicState::studentMicView: the picture, a divider and the one-entry legend.
    component StudentMicInformation: Column {
        id: information
        objectName: "studentMicInformation"

        required property bool landscape
        property real availableHeight: 0

        spacing: SizeConfig.heightUnit

        Image {
            objectName: "studentMicPicture"
            width: parent.width
            height: Math.max(0, Math.min(information.availableHeight - 6 * SizeConfig.heightUnit - 20,
                                         (information.landscape ? 60 : 40) * SizeConfig.heightUnit))
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            sourceSize.height: height * 2
            source: "qrc:/assets/images/StudentMic_info.png"
        }

        Rectangle {
            width: parent.width
            height: 1
            color: "white"
        }

        IconAndTextWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "press"
            icon: "assets/images/Bit_1.svg"
        }
    }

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
        verticalInset: (page.landscape ? 8 : 17) * page.hu
    }
}
