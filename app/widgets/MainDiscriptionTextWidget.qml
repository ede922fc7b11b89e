import QtQuick
import Veloran

// One of the application's own help texts, as made by HelpTextRenderer: bold headings and
// links that open in the browser. Never give it text from a device or the cloud.
Text {
    id: helpText

    textFormat: Text.RichText
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignLeft
    verticalAlignment: Text.AlignVCenter
    font.letterSpacing: 1

    onLinkActivated: (link) => LinkLauncher.launchURL(link)

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: helpText.hoveredLink ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
