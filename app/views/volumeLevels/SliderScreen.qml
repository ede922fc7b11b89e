import QtQuick
import QtQuick.Layouts
import Veloran

// The mixer: one slider per channel of the room's base station, the speakers' mute, and Save and
// Revert of the base station's stored setup. Everything it does goes through SliderScreenState;
// it only lays out and binds. The arrangement, the set of rows and the first input row's label
// are decided when the page builds and again when the window's size changes.
Item {
    id: page
    objectName: "sliderScreen"

    SliderScreenState {
        id: screen
    }

    readonly property VolumelevelsController controller: screen.controller
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit

    property bool landscape: true
    property string model: ""
    property bool baseStationAvailable: false
    property bool demoAtBuild: false
    property bool loading: false

    readonly property bool corvel: MixerLayout.isCorvel(model)
    readonly property int placement: MixerLayout.saveRevertPlacement(landscape, model, demoAtBuild)
    readonly property int firstInputChannel: MixerLayout.firstInputChannel(model)
    readonly property int firstInputLabel: MixerLayout.firstInputLabel(model, baseStationAvailable)
    readonly property bool muted: controller.isMuted

    function build() {
        SizeConfig.init(page)
        landscape = width > height
        model = GetIpAddressFromTextfeild.audioDevice
        baseStationAvailable = BaseStationViewModel.isBaseStationAvailable
        demoAtBuild = DemoModeState.isDemoMode
        loading = controller.isLoading
    }

    Component.onCompleted: build()
    onWidthChanged: build()
    onHeightChanged: build()

    function levelOf(channel) {
        switch (channel) {
        case MixerChannel.Master: return controller.masterLevel
        case MixerChannel.LineOut: return controller.lineOutLevel
        case MixerChannel.AudioIn1: return controller.audioIn1Level
        case MixerChannel.AudioIn2: return controller.audioIn2Level
        case MixerChannel.AudioIn3: return controller.audioIn3Level
        case MixerChannel.Usb: return controller.usbLevel
        case MixerChannel.Bluetooth: return controller.bluetoothLevel
        case MixerChannel.Microphones: return controller.microphonesLevel
        }
        return 0
    }

    PageBackground {
        objectName: "mixerBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
        asynchronous: true
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TitleAppBar {
            objectName: "mixerTitleBar"
            Layout.fillWidth: true
            title: "Volume Levels"
            isVolumeLevelBack: true
            onHelpTap: helpDialog.open()
        }

        Item { Layout.preferredHeight: page.hu }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Flickable {
                id: list
                objectName: "mixerList"
                anchors.fill: parent
                anchors.leftMargin: page.landscape ? 5 * page.wu : 6 * page.wu
                anchors.rightMargin: anchors.leftMargin
                contentWidth: width
                contentHeight: rows.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: !page.loading && contentHeight > height
                enabled: !page.loading

                Column {
                    id: rows
                    width: list.width

                    MixerRow {
                        objectName: "speakersRow"
                        width: rows.width
                        channel: MixerChannel.Master
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: speakersLabel
                        trailing: muteButton
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    MixerRow {
                        objectName: "lineOutRow"
                        visible: page.corvel
                        width: rows.width
                        channel: MixerChannel.LineOut
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: lineOutLabel
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    Item {
                        width: rows.width
                        height: 3 * page.hu

                        Rectangle {
                            objectName: "mixerDivider"
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: "white"
                        }
                    }

                    MixerRow {
                        objectName: "firstInputRow"
                        width: rows.width
                        channel: page.firstInputChannel
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: page.firstInputLabel === MixerLayout.AllMicsWithMicrophone ? allMicsMicrophoneLabel
                             : page.firstInputLabel === MixerLayout.AllMicsWithBadge ? allMicsBadgeLabel
                             : audioIn1EditorLabel
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    MixerRow {
                        objectName: "audioIn1Row"
                        visible: page.corvel
                        width: rows.width
                        channel: MixerChannel.AudioIn1
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: audioIn1EditorLabel
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    MixerRow {
                        objectName: "audioIn2Row"
                        width: rows.width
                        channel: MixerChannel.AudioIn2
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: audioIn2EditorLabel
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    MixerRow {
                        objectName: "audioIn3Row"
                        visible: !page.corvel
                        width: rows.width
                        channel: MixerChannel.AudioIn3
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: audioIn3EditorLabel
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    MixerRow {
                        objectName: "usbRow"
                        visible: page.corvel
                        width: rows.width
                        channel: MixerChannel.Usb
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: usbEditorLabel
                        trailing: page.placement === MixerLayout.InInputRows ? rowSaveButton : null
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    MixerRow {
                        objectName: "bluetoothRow"
                        visible: page.corvel
                        width: rows.width
                        channel: MixerChannel.Bluetooth
                        level: page.levelOf(channel)
                        muted: page.muted
                        landscape: page.landscape
                        label: bluetoothLabel
                        trailing: page.placement === MixerLayout.InInputRows ? rowRevertButton : null
                        onChanged: value => screen.sliderMoved(channel, value)
                        onChangeEnd: value => screen.sliderReleased(channel, value)
                    }

                    Item {
                        width: rows.width
                        height: 2 * page.hu
                    }

                    Loader {
                        objectName: "endButtons"
                        anchors.horizontalCenter: parent.horizontalCenter
                        sourceComponent: page.placement === MixerLayout.StackedAtEnd ? stackedButtons
                                       : page.placement === MixerLayout.OneLineAtEnd ? oneLineButtons : null
                    }

                    Item {
                        width: rows.width
                        height: 2 * page.hu
                    }
                }
            }

            CircularProgressBar {
                objectName: "mixerSpinner"
                anchors.centerIn: parent
                visible: page.loading
                color: "white"
            }
        }

        ShowErrorMessage {
            objectName: "communicationErrorStrip"
            Layout.fillWidth: true
            visible: page.controller.communicationError
            text: "Cannot communicate with the Audio device. Please contact your IT admin."
        }

        ErrorMessageWidget {
            objectName: "mixerBottomStrips"
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            landscape: page.landscape
        }
    }

    HelpDialog {
        id: helpDialog
        objectName: "mixerHelpDialog"
        screenName: screen.screenName
        verticalInset: 8 * page.hu
    }

    // ---- labels

    Component {
        id: speakersLabel
        MixerRowLabel {
            icon: MixerLayout.speakersIcon(page.model)
            text: "Speakers"
            landscape: page.landscape
        }
    }
    Component {
        id: lineOutLabel
        MixerRowLabel {
            icon: "qrc:/assets/images/line_out.svg"
            text: "Line Out"
            landscape: page.landscape
        }
    }
    Component {
        id: allMicsMicrophoneLabel
        MixerRowLabel {
            objectName: "allMicsLabel"
            icon: "qrc:/assets/images/microphone.svg"
            iconDims: true
            muted: page.muted
            text: "All Mics"
            landscape: page.landscape
        }
    }
    Component {
        id: allMicsBadgeLabel
        MixerRowLabel {
            objectName: "allMicsLabel"
            badge: "1"
            text: "All Mics"
            landscape: page.landscape
        }
    }
    Component {
        id: audioIn1EditorLabel
        MixerRowLabel {
            objectName: "audioIn1Label"
            badge: "1"
            editable: true
            editorText: page.controller.audioIn1Name
            landscape: page.landscape
            onEdited: text => screen.inputNameEdited(MixerChannel.AudioIn1, text)
        }
    }
    Component {
        id: audioIn2EditorLabel
        MixerRowLabel {
            objectName: "audioIn2Label"
            badge: "2"
            editable: true
            editorText: page.controller.audioIn2Name
            landscape: page.landscape
            onEdited: text => screen.inputNameEdited(MixerChannel.AudioIn2, text)
        }
    }
    Component {
        id: audioIn3EditorLabel
        MixerRowLabel {
            objectName: "audioIn3Label"
            badge: "3"
            editable: true
            editorText: page.controller.audioIn3Name
            landscape: page.landscape
            onEdited: text => screen.inputNameEdited(MixerChannel.AudioIn3, text)
        }
    }
    Component {
        id: usbEditorLabel
        MixerRowLabel {
            objectName: "usbLabel"
            icon: "qrc:/assets/images/usb.svg"
            iconDims: true
            muted: page.muted
            editable: true
            editorText: page.controller.usbName
            landscape: page.landscape
            onEdited: text => screen.inputNameEdited(MixerChannel.Usb, text)
        }
    }
    Component {
        id: bluetoothLabel
        MixerRowLabel {
            objectName: "bluetoothLabel"
            icon: "qrc:/assets/images/bluetooth.svg"
            iconDims: true
            muted: page.muted
            text: "Bluetooth"
            landscape: page.landscape
        }
    }

    // ---- controls

    Component {
        id: muteButton
        Item {
            objectName: "muteButton"
            implicitWidth: page.landscape ? 5 * page.wu : 6 * page.hu
            implicitHeight: page.landscape ? 5 * page.wu : 5 * page.hu

            TintedIcon {
                objectName: "muteIcon"
                anchors.fill: parent
                anchors.margins: parent.width * 0.12
                source: page.muted ? "qrc:/assets/images/mute_Icon.svg" : "qrc:/assets/images/volume_speaker_img.svg"
                opacity: page.muted ? 0.5 : 1
            }
            TapHandler {
                onTapped: screen.muteTapped()
            }
        }
    }

    // Save My Setup, or Revert to Saved Setup.
    component SetupButton: TextButtonWidget {
        property bool saves: true
        objectName: saves ? "saveButton" : "revertButton"
        label: saves ? "Save My Setup" : "Revert to Saved Setup"
        onPressed: saves ? screen.saveTapped() : screen.revertTapped()
    }

    Component {
        id: rowSaveButton
        SetupButton {
            implicitWidth: 20 * page.wu
            implicitHeight: 6 * page.hu
            revertFontSize: 24
        }
    }
    Component {
        id: rowRevertButton
        SetupButton {
            saves: false
            implicitWidth: 20 * page.wu
            implicitHeight: 6 * page.hu
            revertFontSize: 24
        }
    }

    Component {
        id: stackedButtons
        Column {
            spacing: 2 * page.hu
            SetupButton {
                width: page.landscape ? 30 * page.wu : 60 * page.wu
                height: page.landscape ? 7 * page.hu : 5.5 * page.hu
            }
            SetupButton {
                saves: false
                width: page.landscape ? 30 * page.wu : 60 * page.wu
                height: page.landscape ? 7 * page.hu : 5.5 * page.hu
            }
        }
    }
    Component {
        id: oneLineButtons
        Row {
            spacing: 5 * page.wu
            SetupButton {
                width: 25 * page.wu
                height: 7 * page.hu
            }
            SetupButton {
                saves: false
                width: 25 * page.wu
                height: 7 * page.hu
            }
        }
    }
}
