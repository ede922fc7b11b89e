import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Veloran

// The page "Pair Bluetooth Device": four steps to pair a phone, tablet or computer with the
// base station's Bluetooth input, with the Pair and Reset commands; on "RQ-2K" and "Q-2K" the
// Pair button pulses while the base station pairs and a dialog tells of the success.
Item {
    id: page
    objectName: "bluetoothPairingPage"

    property string screenName: "BluetoothScreen"

    readonly property bool landscape: width > height
    readonly property bool demo: DemoModeStore.isDemoMode
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property string pairingState: MicEventStore.bluetoothPairingState
    readonly property real iconSize: (landscape ? 9 : 6) * hu

    BluetoothPairingState {
        id: pairingPage
        dialogOpen: help.visible || successDialog.visible
        onShowSuccessDialog: successDialog.open()
    }

    readonly property var controller: pairingPage.controller

    Component.onCompleted: {
        SizeConfig.init(page)
        pairingPage.start()
    }
    Component.onDestruction: pairingPage.deactivate()

    PageBackground {
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    TitleAppBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "Pair Bluetooth Device"
        onHelpTap: help.open()
    }

    // BluetoothWidget::bluetoothText.
    Text {
        id: heading
        objectName: "bluetoothHeading"
        anchors.top: titleBar.bottom
        anchors.topMargin: 2 * page.hu
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 10 * page.wu
        text: BluetoothWidget.bluetoothText
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: page.landscape ? 26 : 28
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    // zorlaBluetoothDevice.
    Image {
        objectName: "zorlaBluetoothDevice"
        visible: pairingPage.isZorlaModel
        anchors.top: heading.bottom
        anchors.bottom: strips.top
        anchors.bottomMargin: 2 * page.hu
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 10 * page.wu
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        source: pairingPage.isZorlaModel ? "qrc:/assets/images/zorla_back.png" : ""
    }

    Rectangle {
        id: divider
        visible: !pairingPage.isZorlaModel
        anchors.top: heading.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 10 * page.wu
        height: 1
        color: "white"
    }

    NumberedSteps {
        id: stepsArea
        objectName: "bluetoothSteps"
        visible: !pairingPage.isZorlaModel
        anchors.top: divider.bottom
        anchors.topMargin: 3 * page.hu
        anchors.bottom: bottomNote.top
        anchors.bottomMargin: 2 * page.hu
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 5 * page.wu
        anchors.rightMargin: 5 * page.wu
        landscape: page.landscape
        columnSpacing: 5 * page.wu
        rowSpacing: (page.landscape ? 6 : 5) * page.hu

        StepOne {
            width: stepsArea.stepWidth
            pairing: pairingPage
            pageLandscape: page.landscape
        }
        StepTwo {
            width: stepsArea.stepWidth
            iconSize: page.iconSize
        }
        StepThree {
            width: stepsArea.stepWidth
            pageLandscape: page.landscape
        }
        StepFour {
            width: stepsArea.stepWidth
            pairing: pairingPage
            iconSize: page.iconSize
        }
    }

    // The steps are laid out for the page's orientation (pageLandscape); their number badges
    // follow the window's (NumberedStep's landscape).
    component StepOne: NumberedStep {
        id: stepOne
        required property BluetoothPairingState pairing
        required property bool pageLandscape
        readonly property string pairingState: MicEventStore.bluetoothPairingState
        number: "1"
        text: "Press the pair button below. Choose Reset to reset the list of paired devices."

        Row {
            spacing: 3 * SizeConfig.widthUnit

            // pairTextButtonWidget / pairTextButtonWidgetCorvel.
            TextButtonWidget {
                objectName: "pairButton"
                width: stepOne.pageLandscape ? 12 * SizeConfig.widthUnit : 25 * SizeConfig.widthUnit
                height: stepOne.pageLandscape ? 7 * SizeConfig.heightUnit : 5 * SizeConfig.heightUnit
                label: "Pair"
                revertFontSize: 22
                opacity: stepOne.pairing.isCorvelModel ? stepOne.pairing.controller.pulseOpacity : 1
                isSelected: stepOne.pairing.isCorvelModel && stepOne.pairingState === "paired"
                hasWideBorder: stepOne.pairing.isCorvelModel && stepOne.pairingState === "notpaired"
                onPressed: stepOne.pairing.pair()
            }

            // resetTextButtonWidget.
            TextButtonWidget {
                objectName: "resetButton"
                width: stepOne.pageLandscape ? 12 * SizeConfig.widthUnit : 25 * SizeConfig.widthUnit
                height: stepOne.pageLandscape ? 7 * SizeConfig.heightUnit : 5 * SizeConfig.heightUnit
                label: "Reset"
                revertFontSize: 22
                onPressed: stepOne.pairing.reset()
            }
        }
    }

    component StepTwo: NumberedStep {
        id: stepTwo
        required property real iconSize
        number: "2"
        text: "Go to the Bluetooth settings on your phone, tablet or computer."
        besideWidth: 2 * iconSize + 12
        // qmllint disable unqualified
        beside: Row {
            spacing: 12

            Image {
                width: stepTwo.iconSize
                height: stepTwo.iconSize
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: "qrc:/assets/images/settings.svg"
            }

            Image {
                width: stepTwo.iconSize
                height: stepTwo.iconSize
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width, height) // qmllint disable type
                source: "qrc:/assets/images/bluetooth.svg"
            }
        }
        // qmllint enable unqualified
    }

    component StepThree: NumberedStep {
        id: stepThree
        required property bool pageLandscape
        number: "3"
        text: "Look for Torvane in the list of available device tap click it to pair."

        PairButtonWidget {
            objectName: "pairNameChip"
            width: stepThree.pageLandscape ? 16 * SizeConfig.widthUnit : 35 * SizeConfig.widthUnit
            height: stepThree.pageLandscape ? 7 * SizeConfig.heightUnit : 5 * SizeConfig.heightUnit
        }
    }

    component StepFour: NumberedStep {
        id: stepFour
        required property BluetoothPairingState pairing
        required property real iconSize
        number: "4"
        text: "Adjust the volume on your device or from the Volume Levels page in this app."
        besideWidth: iconSize
        // volumeLevelButtonWidget.
        // qmllint disable unqualified
        beside: Image {
            objectName: "mixerIcon"
            width: stepFour.iconSize
            height: stepFour.iconSize
            // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
            sourceSize: Qt.size(width, height) // qmllint disable type
            source: "qrc:/assets/images/filter_icon.svg"

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: stepFour.pairing.openMixer()
            }
        }
        // qmllint enable unqualified
    }

    // BluetoothWidget::bleutoothBottonTextWidget.
    Text {
        id: bottomNote
        objectName: "bluetoothBottomNote"
        visible: !pairingPage.isZorlaModel
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 5 * page.wu
        anchors.rightMargin: 5 * page.wu
        anchors.bottom: parent.bottom
        // Never under the bottom strip, which is taller than the inset on some windows.
        readonly property real inset: BluetoothWidget.bottomNoteInset(Qt.size(page.width, page.height), page.demo)
        anchors.bottomMargin: inset >= strips.height ? inset : strips.height + 8
        text: BluetoothWidget.bleutoothBottonText
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: 18
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }

    ErrorMessageWidget {
        id: strips
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
        height: implicitHeight
    }

    HelpDialog {
        id: help
        screenName: page.screenName
    }

    AppPopup {
        id: successDialog
        objectName: "pairingSuccessDialog"

        function acknowledge() {
            successDialog.close()
            pairingPage.successDialogClosed()
        }

        parent: T.Overlay.overlay
        modal: true
        dim: true
        closePolicy: Popup.NoAutoClose
        // The keys reach the dialog only while it has the focus: Enter is its one button, "OK".
        focus: true
        anchors.centerIn: parent
        width: Math.min(420, page.width - 10 * page.wu)
        padding: 24

        T.Overlay.modal: Rectangle {
            color: Qt.rgba(0, 0, 0, 0.54)
        }

        background: Rectangle {
            radius: 28
            color: "white"
        }

        // The OK row takes the height of the button by its id: the content is built with the popup, not deferred.
        contentItem: Column { // qmllint disable deferred-property-id
            spacing: 16
            focus: true
            Keys.onReturnPressed: successDialog.acknowledge()
            Keys.onEnterPressed: successDialog.acknowledge()

            Text {
                width: parent.width
                text: "Success"
                textFormat: Text.PlainText
                color: "#1c1b1f"
                font.pixelSize: 24
                horizontalAlignment: Text.AlignHCenter
            }

            Text {
                width: parent.width
                text: "Device Paired Successfully!"
                textFormat: Text.PlainText
                color: "#49454f"
                font.pixelSize: 16
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }

            Item {
                width: parent.width
                height: okButton.height

                Text {
                    id: okButton
                    objectName: "pairingSuccessOk"
                    anchors.right: parent.right
                    padding: 10
                    text: "OK"
                    textFormat: Text.PlainText
                    color: "#0d47a1"
                    font.pixelSize: 16
                    font.weight: Font.Medium

                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: successDialog.acknowledge()
                    }
                }
            }
        }
    }
}
