import QtQuick
import QtQuick.Layouts

// verticalSpacer: an empty box `length` logical pixels high and of no width.
Item {
    property real length: 0

    implicitWidth: 0
    implicitHeight: length
    Layout.preferredHeight: length
    Layout.preferredWidth: 0
}
