import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Veloran

// The home screen: who is signed in and where, the master volume with its arrows and mute, the
// mixer entry, the room's device buttons, alert and intercom, and the strips. Everything it does
// goes through HomePageState; it only lays out and binds.
Item {
    id: page
    objectName: "homePage"

    readonly property bool landscape: width > height
    // A modal popup over the page: the screen saver then finds the page covered.
    readonly property bool covered: helpDialog.opened

    readonly property HomescreenController controller: homeState.controller
    readonly property string model: GetIpAddressFromTextfeild.audioDevice
    readonly property bool demo: DemoModeStore.isDemoMode
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool campusBlockShown: HomescreenRules.campusCallsPresent(demo, GetIpAddressFromTextfeild.getdravikServerValue, model)

    HomePageState {
        id: homeState
        page: page
    }

    Component.onCompleted: {
        SizeConfig.init(page)
        homeState.start()
    }

    // 1. The background, covering the window.
    PageBackground {
        id: background
        objectName: "homeBackground"
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
        asynchronous: true
    }

    // 2. The title bar.
    RowLayout {
        id: titleBar
        objectName: "homeTitleBar"
        x: 3 * page.wu
        y: page.hu
        width: page.width - 6 * page.wu
        spacing: 0

        readonly property real iconSide: page.landscape ? 7.5 * page.hu : 3.5 * page.hu

        TitleIcon {
            objectName: "personIcon"
            side: titleBar.iconSide
            source: "qrc:/assets/images/personcircle_Icon.svg"
            onTapped: homeState.openSettings()
        }
        Item { Layout.preferredWidth: 2 * page.wu }
        Text {
            objectName: "homeTitle"
            Layout.fillWidth: true
            text: IsolatedText.of(GetIpAddressFromTextfeild.getName) + ": " + IsolatedText.of(GetIpAddressFromTextfeild.getRoomName)
            textFormat: Text.PlainText
            color: "white"
            font.weight: Font.Bold
            font.pixelSize: page.landscape ? 47 : Math.max(1, 12 * SizeConfig.sp)
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Item { Layout.preferredWidth: 2 * SizeConfig.w }
        TitleIcon {
            objectName: "clockIcon"
            side: titleBar.iconSide
            source: "qrc:/assets/images/clock_Icon.svg"
            onTapped: homeState.openClock()
        }
        Item { Layout.preferredWidth: 2 * SizeConfig.w }
        TitleIcon {
            objectName: "helpIcon"
            side: titleBar.iconSide
            source: "qrc:/assets/images/help_icon.svg"
            onTapped: helpDialog.open()
        }
    }

    // 3. The body.
    Flickable {
        id: body
        objectName: "homeBody"
        anchors.fill: parent
        anchors.topMargin: (page.landscape ? 20 : 10) * page.hu
        contentWidth: width
        contentHeight: bodyColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ScrollBar.vertical: PageScrollBar {
            objectName: "homeScrollBar"
        }

        Column {
            id: bodyColumn
            width: body.width

            Loader {
                width: parent.width
                sourceComponent: page.landscape ? landscapeBody : portraitBody
            }

            Item { width: 1; height: 2 * page.hu }

            // The level bar between an empty box and the logo.
            Item {
                id: bottomRow
                width: parent.width
                height: Math.max(levelBarBox.y + levelBarBox.height + (page.landscape ? 0 : 4 * page.hu), logo.height)

                Item {
                    id: levelBarBox
                    objectName: "levelBarBox"
                    x: 20 * page.wu + (parent.width - 20 * page.wu - logo.width - logo.anchors.rightMargin - width) / 2
                    y: page.hu
                    width: 50 * page.wu
                    height: levelBar.implicitHeight
                    visible: page.controller.showVolumeOverlay

                    InnerShadowSlider {
                        id: levelBar
                        objectName: "levelBar"
                        width: parent.width
                        trackHeight: 4 * page.wu
                        value: page.controller.masterVolume * 3.3333333333333335
                    }
                }

                TintedIcon {
                    id: logo
                    objectName: "homeLogo"
                    anchors.right: parent.right
                    anchors.rightMargin: 3 * page.wu
                    anchors.bottom: parent.bottom
                    width: (page.landscape ? 12 : 16) * page.wu
                    height: width * 88 / 512
                    source: "qrc:/assets/images/Torvane_Logo.svg"
                    color: Qt.rgba(1, 1, 1, 0.5)
                }
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: landscapeBody

        RowLayout {
            spacing: 0

            FeatureColumn {
                Layout.preferredWidth: page.width / 3
                Layout.alignment: Qt.AlignTop
                home: homeState
                landscape: page.landscape
                widestLabelWidth: page.widestFeatureLabel
            }
            VolumeBlock {
                Layout.preferredWidth: page.width / 3
                Layout.alignment: Qt.AlignTop
                home: homeState
                landscape: page.landscape
            }
            Column {
                Layout.preferredWidth: page.width / 3
                Layout.alignment: page.campusBlockShown ? Qt.AlignTop : Qt.AlignVCenter

                CampusBlock {
                    anchors.horizontalCenter: parent.horizontalCenter
                    home: homeState
                    landscape: page.landscape
                    shown: page.campusBlockShown
                    backdrop: background
                }
                ControlsButton {
                    anchors.horizontalCenter: parent.horizontalCenter
                    home: homeState
                    landscape: page.landscape
                    campusBlockShown: page.campusBlockShown
                    widestLabelWidth: page.widestFeatureLabel
                }
                Item { width: 1; height: 22 }
            }
        }
    }
    // qmllint enable unqualified

    // qmllint disable unqualified
    Component {
        id: portraitBody

        Column {
            FeatureColumn {
                anchors.horizontalCenter: parent.horizontalCenter
                home: homeState
                landscape: page.landscape
                widestLabelWidth: page.widestFeatureLabel
            }
            VolumeBlock {
                width: parent.width
                home: homeState
                landscape: page.landscape
            }
            CampusBlock {
                anchors.horizontalCenter: parent.horizontalCenter
                home: homeState
                landscape: page.landscape
                shown: page.campusBlockShown
                backdrop: background
            }
            ControlsButton {
                anchors.horizontalCenter: parent.horizontalCenter
                home: homeState
                landscape: page.landscape
                campusBlockShown: page.campusBlockShown
                widestLabelWidth: page.widestFeatureLabel
            }
            Item { width: 1; height: 22 }
        }
    }
    // qmllint enable unqualified

    // The labels of the feature buttons, measured at their full size, so that they all take the
    // size of the widest one.
    Repeater {
        id: featureLabels
        model: ["Teacher Mic", "Student Mic", "CORVEL", "Glimra", "Vistrel", "Controls"]

        Text {
            required property string modelData
            visible: false
            text: modelData
            font.pixelSize: 27
        }
    }
    readonly property real widestFeatureLabel: {
        let widest = 1
        for (let i = 0; i < featureLabels.count; ++i) {
            const label = featureLabels.itemAt(i)
            if (label)
                widest = Math.max(widest, label.implicitWidth)
        }
        return widest
    }

    // The device buttons, top to bottom.
    component FeatureColumn: Column {
        id: features
        required property HomePageState home
        required property bool landscape
        required property real widestLabelWidth
        readonly property string model: GetIpAddressFromTextfeild.audioDevice
        readonly property real gap: 2 * SizeConfig.h
        readonly property bool micsShown: HomescreenRules.micButtonsVisible(DemoModeStore.isDemoMode, BaseStationStore.isBaseStationAvailable, model)
        readonly property bool corvelShown: HomescreenRules.corvelVisible(model)

        ButtonWidget {
            objectName: "teacherMicButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: features.micsShown
            label: "Teacher Mic"
            widestLabelWidth: features.widestLabelWidth
            iconPath: HomescreenRules.teacherMicIcon(features.model)
            landscape: features.landscape
            isMic: HomescreenRules.micBadgeVisible(features.model, MicEventStore.isActiveMicAvailable, MicEventStore.teacherMicCount)
            micCount: MicEventStore.teacherMicCount
            onTap: features.home.openTeacherMic()
        }
        Item { width: 1; height: features.gap }
        ButtonWidget {
            objectName: "studentMicButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: features.micsShown
            label: "Student Mic"
            widestLabelWidth: features.widestLabelWidth
            iconPath: HomescreenRules.studentMicIcon(features.model)
            landscape: features.landscape
            isMic: HomescreenRules.micBadgeVisible(features.model, MicEventStore.isActiveMicAvailable, MicEventStore.studentMicCount)
            micCount: MicEventStore.studentMicCount
            onTap: features.home.openStudentMic()
        }
        Item { width: 1; height: features.gap }
        ButtonWidget {
            objectName: "corvelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: features.corvelShown
            label: "CORVEL"
            widestLabelWidth: features.widestLabelWidth
            iconPath: "assets/images/corvel_icon.svg"
            landscape: features.landscape
            isCorvelBluetooth: MicEventStore.bluetoothPairingState === "paired"
            bluetoothPairingState: MicEventStore.bluetoothPairingState
            onTap: features.home.openCorvel()
        }
        Item { width: 1; height: features.corvelShown ? features.gap : 0 }
        ButtonWidget {
            objectName: "glimraButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: features.home.controller.statusLightPresent
            label: "Glimra"
            widestLabelWidth: features.widestLabelWidth
            iconPath: "assets/images/Glimra-white-flashing.svg"
            landscape: features.landscape
            onTap: features.home.openGlimra()
        }
        Item { width: 1; height: features.home.controller.statusLightPresent ? features.gap : 0 }
        ButtonWidget {
            objectName: "vistrelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: features.home.controller.cameraPresent
            label: "Vistrel"
            widestLabelWidth: features.widestLabelWidth
            iconPath: "assets/images/vistrel_icon/Vistrel_camera_icon.svg"
            landscape: features.landscape
            onTap: features.home.openVistrel()
        }
        Item { width: 1; height: features.landscape && DemoModeStore.isDemoMode ? 5 * SizeConfig.heightUnit : 0 }
    }

    // Up arrow, the digits between the mixer and mute icons, down arrow.
    component VolumeBlock: Column {
        id: volume
        required property HomePageState home
        required property bool landscape
        readonly property HomescreenController controller: home.controller
        readonly property bool dimmed: ReachabilityRules.volumeControlsDimmed(DemoModeStore.isDemoMode, controller.audioDeviceUnreachable)
        spacing: 0

        VolumeIcon {
            objectName: "volumeUpArrow"
            anchors.horizontalCenter: parent.horizontalCenter
            landscape: volume.landscape
            source: "qrc:/assets/images/up-arrow.svg"
            dimmed: volume.dimmed
            iconOpacity: 0.5
            onTapped: volume.home.volumeUp()
        }

        Item {
            width: parent.width
            height: digits.height

            VolumeIcon {
                objectName: "mixerIcon"
                anchors.verticalCenter: parent.verticalCenter
                x: volume.landscape ? 0 : digits.x - width
                landscape: volume.landscape
                source: "qrc:/assets/images/filter_icon.svg"
                onTapped: volume.home.openMixer()
            }
            Text {
                id: digits
                objectName: "volumeDigits"
                anchors.horizontalCenter: parent.horizontalCenter
                width: (volume.landscape ? 15 : 25) * SizeConfig.widthUnit
                text: String(volume.controller.masterVolume)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                opacity: volume.controller.isMuted ? 0.5 : 1
                font.weight: Font.Bold
                font.pixelSize: 85
                // On a small window the column is narrower than two digits at full size.
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 20
            }
            VolumeIcon {
                objectName: "muteIcon"
                anchors.verticalCenter: parent.verticalCenter
                x: volume.landscape ? parent.width - width : digits.x + digits.width
                landscape: volume.landscape
                source: volume.controller.isMuted ? "qrc:/assets/images/mute_Icon.svg" : "qrc:/assets/images/volume_speaker_img.svg"
                dimmed: volume.dimmed
                iconOpacity: volume.controller.isMuted ? 0.5 : 1
                onTapped: volume.home.muteTap()
            }
        }

        VolumeIcon {
            objectName: "volumeDownArrow"
            anchors.horizontalCenter: parent.horizontalCenter
            landscape: volume.landscape
            source: "qrc:/assets/images/down-arrow.svg"
            dimmed: volume.dimmed
            iconOpacity: 0.5
            onTapped: volume.home.volumeDown()
        }
    }

    // Intercom and Alert, when the room has a campus server that takes them.
    component CampusBlock: Column {
        id: campus
        required property HomePageState home
        required property bool landscape
        required property bool shown
        // What the frosted buttons blur.
        required property Item backdrop
        readonly property HomescreenController controller: home.controller
        visible: shown
        height: visible ? implicitHeight : 0

        BlurButtonWidget {
            objectName: "intercomButton"
            landscape: campus.landscape
            backdrop: campus.backdrop
            label: ReachabilityRules.campusButtonLabel(campus.controller.shouldShowButton, campus.controller.intercomLabel)
            iconPath: "assets/images/intercom_Icon.png"
            isEngaged: campus.controller.intercomLabel !== "Intercom"
            isAvailable: campus.controller.shouldShowButton
            onTap: campus.home.intercomTapped()
        }
        Item { width: 1; height: 2 * SizeConfig.h }
        BlurButtonWidget {
            objectName: "alertButton"
            landscape: campus.landscape
            backdrop: campus.backdrop
            label: ReachabilityRules.campusButtonLabel(campus.controller.shouldShowButton, campus.controller.alertLabel)
            iconPath: "assets/images/alert_Icon.png"
            isEngaged: campus.controller.alertLabel !== "Alert"
            isAvailable: campus.controller.shouldShowButton
            onTap: campus.home.alertTapped()
        }
    }

    component ControlsButton: Column {
        id: controls
        required property HomePageState home
        required property bool landscape
        required property bool campusBlockShown
        required property real widestLabelWidth
        readonly property bool shown: HomescreenRules.controlsVisible(DemoModeStore.isDemoMode, MicEventStore.corvelEventList.length,
                                                                      GetIpAddressFromTextfeild.audioDevice)
        visible: shown

        Item { width: 1; height: !controls.landscape || controls.campusBlockShown ? 22 : 0 }
        ButtonWidget {
            objectName: "controlsButton"
            label: "Controls"
            widestLabelWidth: controls.widestLabelWidth
            iconPath: "assets/images/controls.svg"
            landscape: controls.landscape
            onTap: controls.home.openControls()
        }
    }

    // A white icon of the title bar.
    component TitleIcon: Image {
        property real side
        signal tapped()
        Layout.preferredWidth: side
        Layout.preferredHeight: side
        // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
        sourceSize: Qt.size(side, side) // qmllint disable type
        fillMode: Image.PreserveAspectFit
        TapArea {
            anchors.fill: parent
            handlesDoubleTap: false
            onTap: parent.tapped()
        }
    }

    // An icon of the volume block with a press ripple.
    component VolumeIcon: Item {
        required property bool landscape
        property alias source: icon.source
        property real iconOpacity: 1
        property bool dimmed: false
        signal tapped()
        width: (landscape ? 8 : 10) * SizeConfig.widthUnit
        height: width

        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: width
            radius: width / 2
            color: "white"
            opacity: iconTap.pressed ? 0.2 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }
        // The opacity is the picture's own: every icon of the page is drawn alike.
        TintedIcon {
            id: icon
            objectName: "volumeIconPicture"
            anchors.fill: parent
            anchors.margins: parent.width * 0.15
            color: Qt.rgba(1, 1, 1, ReachabilityRules.volumeIconOpacity(parent.dimmed, parent.iconOpacity))
        }
        TapArea {
            id: iconTap
            anchors.fill: parent
            handlesDoubleTap: false
            onTap: parent.tapped()
        }
    }

    // 4. The home error strip.
    ShowErrorMessage {
        objectName: "homeErrorStrip"
        anchors.bottom: parent.bottom
        text: ReachabilityRules.homeErrorText(page.demo, page.controller.audioDeviceUnreachable,
                                              page.controller.campusServerUnreachable, ConnectionUtil.online,
                                              GetIpAddressFromTextfeild.getdravikServerValue)
        visible: text !== ""
    }

    // 5. The demo or offline strip.
    ErrorMessageWidget {
        objectName: "homeBottomStrips"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: page.landscape
    }

    HelpDialog {
        id: helpDialog
        objectName: "homeHelpDialog"
        screenName: homeState.screenName
        verticalInset: 8 * page.hu
        onClosed: homeState.helpClosed()
    }

    // Every press anywhere restarts the screen saver's period, then goes on to what is under it.
    MouseArea {
        anchors.fill: parent
        z: 1000
        onPressed: mouse => {
            homeState.pointerPressed()
            mouse.accepted = false
        }
    }
}
