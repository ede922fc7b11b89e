import QtQuick
import QtQuick.Controls.Basic
import Veloran

// A drop-down in a white-bordered box: the current choice in white bold type and an arrow; the
// list opens below it with every entry in order.
ComboBox {
    id: box

    // The entries' texts, and the position of the one shown.
    property var texts: []
    property int selectedIndex: 0
    property int fontSize: 24

    signal chosen(int index)

    model: texts
    displayText: texts[selectedIndex] !== undefined ? texts[selectedIndex] : ""
    font.pixelSize: fontSize
    onActivated: index => box.chosen(index)

    Binding on currentIndex {
        value: box.selectedIndex
    }

    background: Rectangle {
        implicitHeight: 56
        color: Qt.rgba(1, 1, 1, box.pressed || box.popup.visible ? 0.12 : 0.04)
        radius: 8
        border.color: "white"
        border.width: 1.5

        FocusMark {
            shown: box.visualFocus
            controlRadius: 8
        }
    }

    contentItem: Text {
        objectName: "dropDownText"
        leftPadding: 16
        rightPadding: box.indicator.width + 8
        text: box.displayText
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: box.fontSize
        font.weight: Font.Bold
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    indicator: Image {
        x: box.width - width - 12
        y: (box.height - height) / 2
        width: 32
        height: 32
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(width, height) // qmllint disable type
        source: "qrc:/assets/icons/arrow_drop_down.svg"
    }

    // qmllint disable unqualified
    delegate: ItemDelegate {
        id: entry
        required property int index
        required property string modelData
        objectName: box.objectName + "Entry_" + index
        width: box.width
        highlighted: box.highlightedIndex === index
        contentItem: Text {
            text: entry.modelData
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: box.fontSize
            font.weight: entry.index === box.selectedIndex ? Font.Bold : Font.Normal
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            color: entry.highlighted ? Qt.rgba(1, 1, 1, 0.18) : "transparent"
        }
    }
    // qmllint enable unqualified

    popup: AppPopup {
        objectName: box.objectName + "Popup"
        y: box.height + 4
        width: box.width
        height: Math.min(contentItem.implicitHeight + 2 * padding, 0.6 * SizeConfig.screenHeight)
        padding: 4

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: box.popup.visible ? box.delegateModel : null
            currentIndex: box.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: PageScrollBar {}
        }

        background: Rectangle {
            color: "#12335a"
            radius: 8
            border.color: Qt.rgba(1, 1, 1, 0.6)
            border.width: 1
        }
    }
}
