import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The label of a mixer row: a number badge or a picture, then a fixed text or the editor of an
// input's name. Pictures of input rows dim while the speakers are muted; badges, texts and
// editors stay white.
Row {
    id: label

    property string badge: ""
    property url icon: ""
    property bool iconDims: false
    property bool muted: false
    property string text: ""
    // The editor's text; editable rows show an editor in place of the text.
    property bool editable: false
    property string editorText: ""
    property bool landscape: true

    signal edited(string text)

    readonly property real leadSide: landscape ? 3.5 * SizeConfig.widthUnit : 3.5 * SizeConfig.heightUnit

    spacing: 12
    height: Math.max(leadSide, editor.visible ? editor.implicitHeight : caption.implicitHeight)

    VolumeindexNumberWidget {
        objectName: "rowBadge"
        visible: label.badge !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: label.badge
        landscape: label.landscape
    }

    TintedIcon {
        objectName: "rowIcon"
        visible: label.badge === "" && String(label.icon) !== ""
        anchors.verticalCenter: parent.verticalCenter
        width: label.leadSide
        height: label.leadSide
        source: label.icon
        opacity: label.iconDims && label.muted ? 0.5 : 1
    }

    Text {
        id: caption
        objectName: "rowText"
        visible: !label.editable
        anchors.verticalCenter: parent.verticalCenter
        text: label.text
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: label.landscape ? 26 : 22
        elide: Text.ElideRight
        width: Math.min(implicitWidth, label.width - x)
    }

    TextField {
        id: editor
        objectName: "rowEditor"
        visible: label.editable
        anchors.verticalCenter: parent.verticalCenter
        width: label.width - x
        color: "white"
        font.pixelSize: label.landscape ? 24 : 20
        selectByMouse: true
        // A name has no length limit; the field's own default is 32,767.
        maximumLength: 2147483647
        // A long name is drawn only where it shows: past the field it would be rasterised on
        // every keystroke.
        clip: true
        leftPadding: 8
        rightPadding: 8
        // The field clips what it draws, so its focus shows in its own frame, as the toolkit's does.
        background: Rectangle {
            color: "transparent"
            border.width: editor.activeFocus ? 3 : 1
            border.color: "white"
            radius: 4
        }
        // Each edit goes to the name's holder; nothing writes back into the field being typed in,
        // so its caret, selection and undo stay where the teacher left them.
        onTextEdited: label.edited(text)
    }

    // The field shows the holder's name while it has no focus: when the page builds, and when the
    // other editor of the same name changed it.
    Binding {
        target: editor
        property: "text"
        value: label.editorText
        when: !editor.activeFocus
        restoreMode: Binding.RestoreNone
    }
}
