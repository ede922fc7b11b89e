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

    signal linkTapped(string address)

    readonly property var suffixLines: suffix.split("\n")

    component Part: Text {
        textFormat: Text.PlainText
        color: "white"
        lineHeight: 1.8
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter

        Part {
            text: widget.prefix
            font.pixelSize: widget.textSize
        }
        Part {
            objectName: "aboutLink"
            visible: widget.linkText !== ""
            text: widget.linkText
            font.pixelSize: widget.textSize
            font.underline: true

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
