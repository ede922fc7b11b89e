import QtQuick
import QtQuick.Layouts

// horizontalSpacer: an empty box `length` logical pixels wide and of no height.
Item {
    property real length: 0

    implicitWidth: length
    implicitHeight: 0
    Layout.preferredWidth: length
    Layout.preferredHeight: 0
}
