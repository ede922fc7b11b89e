import QtQuick

// AboutTorvaneText::torvaneUpdateText: "Version <version> (<build number>)"; a long press asks
// for the credits popup.
Text {
    id: line
    objectName: "versionLine"

    property string version
    property string buildNumber

    signal creditsRequested()

    text: "Version " + version + " (" + buildNumber + ")"
    textFormat: Text.PlainText
    color: "white"
    font.pixelSize: 27

    MouseArea {
        anchors.fill: parent
        onPressAndHold: line.creditsRequested()
    }
}
