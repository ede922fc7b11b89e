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
    readonly property bool dimmed: HomeScreenRules.volumeControlsDimmed(demo, controller.audioDeviceUnreachable)
    readonly property bool campusBlockShown: HomeScreenRules.campusCallsPresent(demo, GetIpAddressFromTextfeild.getdravikServerValue, model)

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

                Image {
                    id: logo
                    objectName: "homeLogo"
                    anchors.right: parent.right
                    anchors.rightMargin: 3 * page.wu
                    anchors.bottom: parent.bottom
                    width: (page.landscape ? 12 : 16) * page.wu
                    height: width * 88 / 512
                    // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                    sourceSize: Qt.size(width, height) // qmllint disable type
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/assets/images/Torvane_Logo.svg"
                    opacity: 0.5
                }
            }
        }
    }

    // Uses this file's ids, which qmllint 6.4 flags in a component not marked Bound (see scripts/check-qml).
    // qmllint disable unqualified
    Component {
        id: landscapeBody

        RowLayout {
            spacing: 0

            FeatureColumn {
                Layout.preferredWidth: page.width / 3
                Layout.alignment: Qt.AlignTop
            }
            VolumeBlock {
                Layout.preferredWidth: page.width / 3
                Layout.alignment: Qt.AlignTop
            }
            Column {
                Layout.preferredWidth: page.width / 3
                Layout.alignment: page.campusBlockShown ? Qt.AlignTop : Qt.AlignVCenter

                CampusBlock { anchors.horizontalCenter: parent.horizontalCenter }
                ControlsButton { anchors.horizontalCenter: parent.horizontalCenter }
                Item { width: 1; height: 22 }
            }
        }
    }
    // qmllint enable unqualified

    Component {
        id: portraitBody

        Column {
            FeatureColumn { anchors.horizontalCenter: parent.horizontalCenter }
            VolumeBlock { width: parent.width }
            CampusBlock { anchors.horizontalCenter: parent.horizontalCenter }
            ControlsButton { anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 22 }
        }
    }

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
    // Uses this file's ids, which qmllint 6.4 flags in a component not marked Bound (see scripts/check-qml).
    // qmllint disable unqualified
    component FeatureColumn: Column {
        readonly property real gap: 2 * SizeConfig.h
        readonly property bool micsShown: HomeScreenRules.micButtonsVisible(page.demo, BaseStationStore.isBaseStationAvailable, page.model)
        readonly property bool corvelShown: HomeScreenRules.corvelVisible(page.model)

        ButtonWidget {
            objectName: "teacherMicButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: parent.micsShown
            label: "Teacher Mic"
            widestLabelWidth: page.widestFeatureLabel
            iconPath: HomeScreenRules.teacherMicIcon(page.model)
            landscape: page.landscape
            isMic: HomeScreenRules.micBadgeVisible(page.model, MicEventStore.isActiveMicAvailable, MicEventStore.teacherMicCount)
            micCount: MicEventStore.teacherMicCount
            onTap: homeState.openTeacherMic()
        }
        Item { width: 1; height: parent.gap }
        ButtonWidget {
            objectName: "studentMicButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: parent.micsShown
            label: "Student Mic"
            widestLabelWidth: page.widestFeatureLabel
            iconPath: HomeScreenRules.studentMicIcon(page.model)
            landscape: page.landscape
            isMic: HomeScreenRules.micBadgeVisible(page.model, MicEventStore.isActiveMicAvailable, MicEventStore.studentMicCount)
            micCount: MicEventStore.studentMicCount
            onTap: homeState.openStudentMic()
        }
        Item { width: 1; height: parent.gap }
        ButtonWidget {
            objectName: "corvelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: parent.corvelShown
            label: "CORVEL"
            widestLabelWidth: page.widestFeatureLabel
            iconPath: "assets/images/corvel_icon.svg"
            landscape: page.landscape
            isCorvelBluetooth: MicEventStore.bluetoothPairingState === "paired"
            bluetoothPairingState: MicEventStore.bluetoothPairingState
            onTap: homeState.openCorvel()
        }
        Item { width: 1; height: parent.corvelShown ? parent.gap : 0 }
        ButtonWidget {
            objectName: "glimraButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.controller.statusLightPresent
            label: "Glimra"
            widestLabelWidth: page.widestFeatureLabel
            iconPath: "assets/images/Glimra-white-flashing.svg"
            landscape: page.landscape
            onTap: homeState.openGlimra()
        }
        Item { width: 1; height: page.controller.statusLightPresent ? parent.gap : 0 }
        ButtonWidget {
            objectName: "vistrelButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: page.controller.cameraPresent
            label: "Vistrel"
            widestLabelWidth: page.widestFeatureLabel
            iconPath: "assets/images/vistrel_icon/Vistrel_camera_icon.svg"
            landscape: page.landscape
            onTap: homeState.openVistrel()
        }
        Item { width: 1; height: page.landscape && page.demo ? 5 * page.hu : 0 }
    }
    // qmllint enable unqualified

    // Up arrow, the digits between the mixer and mute icons, down arrow.
    // Uses this file's ids, which qmllint 6.4 flags in a component not marked Bound (see scripts/check-qml).
    // qmllint disable unqualified
    component VolumeBlock: Column {
        id: volume
        spacing: 0

        VolumeIcon {
            objectName: "volumeUpArrow"
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/images/up-arrow.svg"
            iconOpacity: page.dimmed ? 0.15 : 0.5
            onTapped: homeState.volumeUp()
        }

        Item {
            width: parent.width
            height: digits.height

            VolumeIcon {
                objectName: "mixerIcon"
                anchors.verticalCenter: parent.verticalCenter
                x: page.landscape ? 0 : digits.x - width
                source: "qrc:/assets/images/filter_icon.svg"
                onTapped: homeState.openMixer()
            }
            Text {
                id: digits
                objectName: "volumeDigits"
                anchors.horizontalCenter: parent.horizontalCenter
                width: (page.landscape ? 15 : 25) * page.wu
                text: String(page.controller.masterVolume)
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: "white"
                opacity: page.controller.isMuted ? 0.5 : 1
                font.weight: Font.Bold
                font.pixelSize: 85
            }
            VolumeIcon {
                objectName: "muteIcon"
                anchors.verticalCenter: parent.verticalCenter
                x: page.landscape ? parent.width - width : digits.x + digits.width
                source: page.controller.isMuted ? "qrc:/assets/images/mute_Icon.svg" : "qrc:/assets/images/volume_speaker_img.svg"
                iconOpacity: page.dimmed ? 0.15 : (page.controller.isMuted ? 0.5 : 1)
                onTapped: homeState.muteTap()
            }
        }

        VolumeIcon {
            objectName: "volumeDownArrow"
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/assets/images/down-arrow.svg"
            iconOpacity: page.dimmed ? 0.15 : 0.5
            onTapped: homeState.volumeDown()
        }
    }
    // qmllint enable unqualified

    // Intercom and Alert, when the room has a campus server that takes them.
    // Uses this file's ids, which qmllint 6.4 flags in a component not marked Bound (see scripts/check-qml).
    // qmllint disable unqualified
    component CampusBlock: Column {
        visible: page.campusBlockShown
        height: visible ? implicitHeight : 0

        BlurButtonWidget {
            objectName: "intercomButton"
            landscape: page.landscape
            backdrop: background
            label: HomeScreenRules.campusButtonLabel(page.controller.shouldShowButton, page.controller.intercomLabel)
            iconPath: "assets/images/intercom_Icon.png"
            isEngaged: page.controller.intercomLabel !== "Intercom"
            isAvailable: page.controller.shouldShowButton
            onTap: if (ConnectionUtil.online && page.controller.shouldShowButton) page.controller.manageIntercom()
        }
        Item { width: 1; height: 2 * SizeConfig.h }
        BlurButtonWidget {
            objectName: "alertButton"
            landscape: page.landscape
            backdrop: background
            label: HomeScreenRules.campusButtonLabel(page.controller.shouldShowButton, page.controller.alertLabel)
            iconPath: "assets/images/alert_Icon.png"
            isEngaged: page.controller.alertLabel !== "Alert"
            isAvailable: page.controller.shouldShowButton
            onTap: if (ConnectionUtil.online && page.controller.shouldShowButton) page.controller.manageAlert()
        }
    }
    // qmllint enable unqualified

    // Uses this file's ids, which qmllint 6.4 flags in a component not marked Bound (see scripts/check-qml).
    // qmllint disable unqualified
    component ControlsButton: Column {
        readonly property bool shown: HomeScreenRules.controlsVisible(page.demo, MicEventStore.corvelEventList.length, page.model)
        visible: shown

        Item { width: 1; height: !page.landscape || page.campusBlockShown ? 22 : 0 }
        ButtonWidget {
            objectName: "controlsButton"
            label: "Controls"
            widestLabelWidth: page.widestFeatureLabel
            iconPath: "assets/images/controls.svg"
            landscape: page.landscape
            onTap: homeState.openControls()
        }
    }
    // qmllint enable unqualified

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
    // Uses this file's ids, which qmllint 6.4 flags in a component not marked Bound (see scripts/check-qml).
    // qmllint disable unqualified
    component VolumeIcon: Item {
        property alias source: icon.source
        property real iconOpacity: 1
        signal tapped()
        width: (page.landscape ? 8 : 10) * page.wu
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
        Image {
            id: icon
            anchors.fill: parent
            anchors.margins: parent.width * 0.15
            // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
            sourceSize: Qt.size(width, height) // qmllint disable type
            fillMode: Image.PreserveAspectFit
            opacity: parent.iconOpacity
        }
        TapArea {
            id: iconTap
            anchors.fill: parent
            handlesDoubleTap: false
            onTap: parent.tapped()
        }
    }
    // qmllint enable unqualified

    // 4. The home error strip.
    ShowErrorMessage {
        objectName: "homeErrorStrip"
        anchors.bottom: parent.bottom
        text: HomeScreenRules.homeErrorText(page.demo, page.controller.audioDeviceUnreachable,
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
