import QtQuick
import QtQuick.Controls.Basic
import Veloran

// _TeacherMicState::micInfoView: the teacher microphones and the three audio options, in one
// column that scrolls as a whole; a spinner until the cached copies have been read.
Item {
    id: panel
    objectName: "teacherMicOptionsPanel"

    property var micController

    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool loaded: MicEventStore.hasLocalMicInfoLoaded && MicEventStore.hasLocalMicOptionsLoaded
    readonly property bool hasOptions: micController ? micController.hasMicOptions : false

    CircularProgressBar {
        objectName: "teacherMicOptionsSpinner"
        anchors.centerIn: parent
        visible: !panel.loaded
        color: "white"
    }

    Flickable {
        objectName: "teacherMicOptionsScroller"
        anchors.fill: parent
        visible: panel.loaded
        clip: true
        contentWidth: width
        // Room below the last row for its badge's shadow.
        contentHeight: column.height + 2 * panel.hu
        boundsBehavior: Flickable.StopAtBounds

        // In the column's right margin.
        ScrollBar.vertical: PageScrollBar {
            objectName: "teacherMicOptionsScrollBar"
        }

        Column {
            id: column
            x: 5 * panel.wu
            width: Math.max(0, parent.width - 10 * panel.wu)

            MicrophoneList {
                objectName: "teacherMicList"
                visible: count > 0
                width: parent.width
                height: visible ? contentHeight : 0
                model: MicrophoneDisplay.teacherRows
                icon: "qrc:/assets/images/teacherMic_Icon.svg"
            }

            Item {
                width: 1
                height: 5 * panel.hu
                visible: panel.hasOptions
            }

            TeacherMicOptionRow {
                objectName: "fendraRow"
                visible: panel.hasOptions
                width: parent.width
                icon: "assets/images/fendra_logo.png"
                title: "Fendra+ - Feedback Suppression"
                value: panel.micController ? panel.micController.isFendraOn : false
                displayOnly: true
            }

            Item {
                width: 1
                height: 5 * panel.hu
            }

            TeacherMicOptionRow {
                objectName: "kestivaRow"
                width: parent.width
                icon: "assets/images/kestiva_logo.png"
                title: "Kestiva - Teacher Voice Priority"
                value: panel.micController ? panel.micController.isKestivaOn : false
                onChanged: (newValue) => panel.micController.changeTeacherMicPriority(newValue)
            }

            Item {
                width: 1
                height: 5 * panel.hu
            }

            TeacherMicOptionRow {
                objectName: "claruneRow"
                visible: panel.hasOptions
                width: parent.width
                icon: "assets/images/clarune_logo.png"
                title: "Clarune+ - Enhanced Speech EQ"
                value: panel.micController ? panel.micController.isClaruneOn : false
                onChanged: (newValue) => panel.micController.changeClarune(newValue)
            }
        }
    }
}
