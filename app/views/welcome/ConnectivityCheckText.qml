import QtQuick
import Veloran

// ConnectivityCheckText::connectivityText: the connectivity-error screen's heading and text.
Column {
    spacing: 5 * SizeConfig.heightUnit

    Text {
        objectName: "connectionErrorTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Connection Error"
        textFormat: Text.PlainText
        color: "white"
        font.bold: true
        font.pixelSize: Math.max(1, 14 * SizeConfig.sp)
    }

    Text {
        objectName: "connectionErrorText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Sorry! We can't seem to connect to that room.\nCheck your network settings or contact your\nsystem administrator for help"
        textFormat: Text.PlainText
        color: "white"
        font.weight: Font.Normal
        font.pixelSize: Math.max(1, 12 * SizeConfig.sp)
        horizontalAlignment: Text.AlignHCenter
    }
}
