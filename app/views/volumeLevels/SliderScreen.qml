import QtQuick
import QtQuick.Controls.Basic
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
    readonly property bool muted: controller.isMuted
    // In landscape every row keeps room for the widest control at a row's end, so that the
    // sliders all end at one line.
    readonly property real endSlotWidth: !landscape ? 0
                                       : placement === MixerLayout.InInputRows ? setupButtonWidth : muteButtonSide
    readonly property real muteButtonSide: landscape ? 5 * wu : 6 * hu
    readonly property real setupButtonWidth: 20 * wu

    function rowEndControl(end) {
        switch (end) {
        case MixerLayout.MuteButton: return muteButton
        case MixerLayout.SaveButton: return rowSaveButton
        case MixerLayout.RevertButton: return rowRevertButton
        }
        return null
    }

    function build() {
        SizeConfig.init(page)
        landscape = width > height
        model = GetIpAddressFromTextfeild.audioDevice
        baseStationAvailable = BaseStationStore.isBaseStationAvailable
        demoAtBuild = DemoModeStore.isDemoMode
        loading = controller.isLoading
        controller.channels.arrange(model, baseStationAvailable)
    }

    Component.onCompleted: build()
    onWidthChanged: build()
    onHeightChanged: build()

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
                contentWidth: width
                contentHeight: rows.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: !page.loading && contentHeight > height
                enabled: !page.loading

                // In the rows' right margin.
                ScrollBar.vertical: PageScrollBar {
                    objectName: "mixerScrollBar"
                }

                KeepFocusInView {
                    view: list
                }

                Column {
                    id: rows
                    readonly property real margin: page.landscape ? 5 * page.wu : 6 * page.wu
                    x: margin
                    width: list.width - 2 * margin

                    Repeater {
                        model: page.controller.channels

                        // qmllint disable unqualified
                        MixerRow {
                            id: channelRow
                            required property var model
                            objectName: MixerLayout.rowName(model.channel, page.model)
                            shown: model.shown
                            width: rows.width
                            channel: model.channel
                            level: model.level
                            muted: page.muted
                            landscape: page.landscape
                            dividerAbove: model.channel === page.firstInputChannel
                            endSlotWidth: page.endSlotWidth
                            readonly property bool editable: model.editable
                            readonly property string text: model.label
                            label: Component {
                                MixerRowLabel {
                                    objectName: MixerLayout.labelName(channelRow.channel, channelRow.editable)
                                    badge: MixerLayout.badge(channelRow.channel)
                                    icon: MixerLayout.icon(channelRow.channel, page.model)
                                    iconDims: MixerLayout.iconDims(channelRow.channel)
                                    muted: page.muted
                                    editable: channelRow.editable
                                    text: channelRow.editable ? "" : channelRow.text
                                    editorText: channelRow.editable ? channelRow.text : ""
                                    landscape: page.landscape
                                    onEdited: text => screen.inputNameEdited(channelRow.channel, text)
                                }
                            }
                            trailing: page.rowEndControl(MixerLayout.rowEnd(channel, page.placement))
                            onChanged: value => screen.sliderMoved(channel, value)
                            onChangeEnd: value => screen.sliderReleased(channel, value)
                        }
                        // qmllint enable unqualified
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

                    // Room for the buttons' shadow as well (5 down and a blur of 10) on a low
                    // window, so that the list's end does not cut it.
                    Item {
                        width: rows.width
                        height: Math.max(2 * page.hu, 15)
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
            text: ReachabilityRules.audioDeviceMessage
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

    // ---- controls

    // qmllint disable unqualified
    Component {
        id: muteButton
        Item {
            objectName: "muteButton"
            implicitWidth: page.muteButtonSide
            implicitHeight: page.landscape ? 5 * page.wu : 5 * page.hu

            TintedIcon {
                objectName: "muteIcon"
                anchors.fill: parent
                anchors.margins: parent.width * 0.12
                source: page.muted ? "qrc:/assets/images/mute_Icon.svg" : "qrc:/assets/images/volume_speaker_img.svg"
                opacity: page.muted ? 0.5 : 1
            }
            TapArea {
                anchors.fill: parent
                handlesDoubleTap: false
                onTap: screen.muteTapped()
            }
        }
    }
    // qmllint enable unqualified

    // Save My Setup, or Revert to Saved Setup. Both labels take the size at which the longer
    // one fits its button, so that the pair reads alike.
    component SetupButton: TextButtonWidget {
        required property SliderScreenState screenState
        property bool saves: true
        property real baseLabelSize: 35
        objectName: saves ? "saveButton" : "revertButton"
        label: saves ? "Save My Setup" : "Revert to Saved Setup"
        revertFontSize: Math.max(1, Math.floor(Math.min(baseLabelSize,
                                                        100 * (width - 24) / Math.max(1, longerLabel.advanceWidth))))
        onPressed: saves ? screenState.saveTapped() : screenState.revertTapped()

        // The longer of the two labels at a size of 100, to scale the labels by.
        TextMetrics {
            id: longerLabel
            font.pixelSize: 100
            text: "Revert to Saved Setup"
        }
    }

    // qmllint disable unqualified
    Component {
        id: rowSaveButton
        SetupButton {
            screenState: screen
            implicitWidth: page.setupButtonWidth
            implicitHeight: 6 * page.hu
            baseLabelSize: 24
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: rowRevertButton
        SetupButton {
            screenState: screen
            saves: false
            implicitWidth: page.setupButtonWidth
            implicitHeight: 6 * page.hu
            baseLabelSize: 24
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: stackedButtons
        Column {
            spacing: 2 * page.hu
            SetupButton {
                screenState: screen
                width: page.landscape ? 30 * page.wu : 60 * page.wu
                height: page.landscape ? 7 * page.hu : 5.5 * page.hu
            }
            SetupButton {
                screenState: screen
                saves: false
                width: page.landscape ? 30 * page.wu : 60 * page.wu
                height: page.landscape ? 7 * page.hu : 5.5 * page.hu
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: oneLineButtons
        Row {
            spacing: 5 * SizeConfig.widthUnit
            SetupButton {
                screenState: screen
                width: 25 * SizeConfig.widthUnit
                height: 7 * SizeConfig.heightUnit
            }
            SetupButton {
                screenState: screen
                saves: false
                width: 25 * SizeConfig.widthUnit
                height: 7 * SizeConfig.heightUnit
            }
        }
    }
    // qmllint enable unqualified
}
