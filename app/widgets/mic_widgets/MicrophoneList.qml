import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The microphone list of both microphone pages: one row per microphone, 5 height units apart.
// The teacher list grows with its rows inside a panel that scrolls; the student list scrolls
// by itself inside the box it is given.
ListView {
    id: list

    property url icon
    property bool flexibleIcon: false
    property real titleSize: SizeConfig.isPhone ? 12 : 17
    property bool scrolls: false
    // Beside the rows while the list holds more than it shows, so that it covers no Locate control.
    readonly property real barRoom: scrolls && contentHeight > height ? bar.width + 6 : 0

    interactive: scrolls
    implicitHeight: contentHeight
    clip: scrolls
    spacing: 5 * SizeConfig.heightUnit
    boundsBehavior: Flickable.StopAtBounds

    ScrollBar.vertical: PageScrollBar {
        id: bar
        objectName: "micListScrollBar"
        policy: list.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }

    // qmllint disable unqualified
    delegate: MicrophoneRow {
        required property int index
        required property var modelData
        objectName: "micRow" + index
        width: ListView.view.width - list.barRoom
        mic: modelData
        icon: list.icon
        flexibleIcon: list.flexibleIcon
        titleSize: list.titleSize
    }
    // qmllint enable unqualified
}
