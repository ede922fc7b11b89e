import QtQuick

// AboutTorvane::aboutTextWidget: one centred text of a plain prefix, an underlined link text
// (a tap opens `address`) and a plain suffix; "\n" in the suffix breaks the line. Without a link
// text it is plain text only. Every part is shown as plain text.
Column {
    id: widget

    property string prefix
    property string linkText
    property string suffix
    property string address
    property real textSize: 18
    // A part wider than this wraps, centred, rather than run into its neighbours.
    property real maximumWidth: Infinity

    signal linkTapped(string address)

    readonly property var suffixLines: suffix.split("\n")

    component Part: Text {
        property real maximumWidth: Infinity
        width: Math.min(implicitWidth, maximumWidth)
        textFormat: Text.PlainText
        color: "white"
        lineHeight: 1.8
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter

        Part {
            text: widget.prefix
            font.pixelSize: widget.textSize
            maximumWidth: widget.maximumWidth
        }
        Part {
            objectName: "aboutLink"
            visible: widget.linkText !== ""
            text: widget.linkText
            font.pixelSize: widget.textSize
            font.underline: true
            maximumWidth: widget.maximumWidth

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: widget.linkTapped(widget.address)
            }
        }
        Part {
            text: widget.suffixLines[0]
            font.pixelSize: widget.textSize
        }
    }

    Repeater {
        model: widget.suffixLines.length - 1

        // qmllint disable unqualified
        Part {
            required property int index
            anchors.horizontalCenter: parent.horizontalCenter
            text: widget.suffixLines[index + 1]
            font.pixelSize: widget.textSize
        }
        // qmllint enable unqualified
    }
}
