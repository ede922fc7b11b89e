import QtQuick
import Veloran

// The splash screen's QR sign-in area: a spinner while the code is asked for, then the code
// with its caption. In a file of its own so that the start screen, which offers no QR sign-in
// on the desktop, loads none of its types.
Item {
    id: area

    // SplashScreenController.qrArea and .qrImageUrl.
    property int qrArea: SplashScreenController.NoQr
    property string imageUrl

    width: shown.item ? (shown.item as Item).width : 0
    height: shown.item ? (shown.item as Item).height : 0

    Loader {
        id: shown
        sourceComponent: {
            switch (area.qrArea) {
            case SplashScreenController.QrPending: return qrSpinner
            case SplashScreenController.QrBlock: return qrBlock
            default: return null
            }
        }
    }

    Component {
        id: qrSpinner
        CircularProgressBar {
            objectName: "qrSpinner"
            color: "white"
        }
    }

    // qmllint disable unqualified
    Component {
        id: qrBlock
        Column {
            objectName: "qrBlock"
            spacing: 0.5 * SizeConfig.widthUnit

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 200

                CircularProgressBar {
                    anchors.centerIn: parent
                    visible: area.imageUrl === ""
                    color: "white"
                }
                Image {
                    objectName: "qrPicture"
                    anchors.fill: parent
                    visible: area.imageUrl !== ""
                    source: area.imageUrl
                    fillMode: Image.PreserveAspectFit
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Sign In from your Phone"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
            }
        }
    }
    // qmllint enable unqualified
}
