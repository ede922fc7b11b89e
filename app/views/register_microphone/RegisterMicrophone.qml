import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The "Add Microphone" page: how to register a new microphone with the room's base station, in
// four numbered steps, with the Register button that starts the registration.
Item {
    id: page
    objectName: "registerMicrophonePage"

    property string screenName: "RegistredMicrophone"

    readonly property var controller: ControllerRegistry.put("RegisterMicrophoneController")
    readonly property bool landscape: width > height
    readonly property bool demo: DemoModeStore.isDemoMode
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real pictureSize: (landscape ? 16 : 12) * hu

    Component.onCompleted: SizeConfig.init(page)

    PageBackground {
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    TitleAppBar {
        id: titleBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        title: "Add Microphone"
        onHelpTap: help.open()
    }

    Column {
        id: heading
        anchors.top: titleBar.bottom
        anchors.topMargin: 2 * page.hu
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 10 * page.wu
        spacing: 2 * page.hu

        Text {
            objectName: "registerHeading"
            width: parent.width
            text: RegisterMicrophoneWidget.microphoneText
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: page.landscape ? 26 : 28
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        Rectangle {
            width: parent.width
            height: 1
            color: "white"
        }
    }

    NumberedSteps {
        id: stepsArea
        objectName: "registerSteps"
        anchors.top: heading.bottom
        anchors.topMargin: 3 * page.hu
        anchors.bottom: bottomNote.top
        anchors.bottomMargin: 2 * page.hu
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 5 * page.wu
        anchors.rightMargin: 5 * page.wu
        landscape: page.landscape
        columnSpacing: 5 * page.wu
        rowSpacing: (page.landscape ? 5 : 4) * page.hu

        StepOne {
            width: stepsArea.stepWidth
            pictureSize: page.pictureSize
        }
        StepTwo {
            width: stepsArea.stepWidth
            pictureSize: page.pictureSize
        }
        StepThree {
            width: stepsArea.stepWidth
            controller: page.controller
            pageLandscape: page.landscape
        }
        StepFour {
            width: stepsArea.stepWidth
            pictureSize: page.pictureSize
        }
    }

    component StepOne: NumberedStep {
        id: stepOne
        required property real pictureSize
        number: "1"
        text: "Make sure the mic is charged."
        besideWidth: pictureSize
        // qmllint disable unqualified
        beside: Component { StepPicture { side: stepOne.pictureSize; asset: "assets/images/AddMicrophone_1.png" } }
        // qmllint enable unqualified
    }

    component StepTwo: NumberedStep {
        id: stepTwo
        required property real pictureSize
        number: "2"
        text: "Press and hold the mic mute button for 4 seconds until the triple beep, then release."
        besideWidth: pictureSize
        // qmllint disable unqualified
        beside: Component { StepPicture { side: stepTwo.pictureSize; asset: "assets/images/vantor_mic.png" } }
        // qmllint enable unqualified
    }

    // registerButtonWidget / registerButtonWidgetDesktop, laid out for the page's orientation
    // (pageLandscape; the number badge follows the window's).
    component StepThree: NumberedStep {
        id: stepThree
        required property RegisterMicrophoneController controller
        required property bool pageLandscape
        number: "3"
        text: RegisterMicrophoneWidget.registerStepText(controller.isCorvelModel)

        Column {
            spacing: 8

            TextButtonWidget {
                objectName: "registerButton"
                width: stepThree.pageLandscape ? 16 * SizeConfig.widthUnit : 30 * SizeConfig.widthUnit
                height: stepThree.pageLandscape ? 8 * SizeConfig.heightUnit : 5 * SizeConfig.heightUnit
                label: "Register"
                revertFontSize: 24
                showRegisterIcon: stepThree.controller.isCorvelModel
                onPressed: stepThree.controller.registerMicrophone()
            }

            Text {
                objectName: "registerGlimraNote"
                text: "Glimra will Flash during mic registration"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 13
            }
        }
    }

    component StepFour: NumberedStep {
        id: stepFour
        required property real pictureSize
        number: "4"
        text: "When complete the mic will double-beep. Press the mute button to speak."
        besideWidth: pictureSize
        // qmllint disable unqualified
        beside: Component { StepPicture { side: stepFour.pictureSize; asset: "assets/images/AddMicrophone_2.png" } }
        // qmllint enable unqualified
    }

    component StepPicture: Image {
        required property real side
        property string asset
        width: side
        height: side
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(width * 2, height * 2) // qmllint disable type
        source: SelectedBackground.assetUrl(asset)
    }

    // RegisterMicrophoneWidget::bottomTextWidget.
    Text {
        id: bottomNote
        objectName: "registerBottomNote"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        anchors.bottom: parent.bottom
        // Never under the bottom strip, which is taller than the inset on some windows.
        readonly property real inset: RegisterMicrophoneWidget.bottomNoteInset(Qt.size(page.width, page.height), page.demo)
        anchors.bottomMargin: inset >= strips.height ? inset : strips.height + 8
        text: RegisterMicrophoneWidget.bottomText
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
    }

    HelpDialog {
        id: help
        screenName: page.screenName
    }
}
