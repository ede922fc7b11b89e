import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The connect-by-address screen: a display name and the IPv4 addresses of the room's devices;
// "Connect" checks the base station and opens the home screen.
Item {
    id: page
    objectName: "welcomeScreen"

    readonly property var controller: ControllerRegistry.put("WelcomeController")
    readonly property bool landscape: width > height
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property real sp: SizeConfig.sp

    Component.onCompleted: {
        SizeConfig.init(page)
        ConnectionUtil.initialise()
        ipRow.placeCursorAtEnd()
    }

    PageBackground {
        picture: SelectedBackground.assetUrl(page.controller.backgroundImage)
    }

    Flickable {
        id: form
        objectName: "welcomeForm"
        anchors.fill: parent
        anchors.leftMargin: (page.landscape ? 10 : 5) * page.wu
        anchors.rightMargin: (page.landscape ? 10 : 5) * page.wu
        anchors.topMargin: 5 * page.wu
        anchors.bottomMargin: 20 * page.wu
        enabled: !page.controller.isConnecting
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ScrollBar.vertical: PageScrollBar {
            objectName: "welcomeFormScrollBar"
        }

        Column {
            id: column
            width: form.width
            spacing: 2 * page.hu

            FieldRow {
                label: "Welcome"
                labelSize: 25 * page.sp
                fieldName: "nameField"
                placeholder: "Your name"
                maximumLength: 50
                text: page.controller.name
                message: page.controller.isNameValid ? "" : page.controller.validateName(page.controller.name)
                onEdited: (text) => page.controller.onChangedFunctionForName(text)
            }

            Text {
                width: parent.width
                text: "Enter the IP addresses of your devices"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Math.max(1, 18 * page.sp)
                font.weight: Font.Normal
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 10
                horizontalAlignment: Text.AlignHCenter
            }

            FieldRow {
                id: ipRow
                label: "*Audio Device"
                fieldName: "ipAddressField"
                maximumLength: 15
                numeric: true
                text: page.controller.ipAddress
                message: page.controller.validateIpAddress(page.controller.ipAddress)
                onEdited: (text) => {
                    page.controller.onChangedFunctionForIpAddress(text)
                    page.controller.manageConnectButtonAppearence()
                }
            }

            FieldRow {
                label: "Dravik Server"
                fieldName: "dravikServerField"
                maximumLength: 15
                numeric: true
                text: page.controller.dravikServerAddress
                message: page.controller.validateDravikServerAddress(page.controller.dravikServerAddress)
                onEdited: (text) => {
                    page.controller.onChangedFunctionForDravikServer(text)
                    page.controller.manageConnectButtonAppearence()
                }
            }

            FieldRow {
                label: "Vistrel"
                fieldName: "vistrelField"
                maximumLength: 15
                numeric: true
                text: page.controller.vistrelAddress
                message: page.controller.validateVistrelAddress(page.controller.vistrelAddress)
                onEdited: (text) => {
                    page.controller.onChangedFunctionForVistrel(text)
                    page.controller.manageConnectButtonAppearence()
                }
            }
        }
    }

    TextButtonWidget {
        objectName: "connectButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2 * page.hu
        width: page.landscape ? 25 * page.wu : 25 * page.hu
        height: 100
        label: "Connect"
        revertFontSize: Math.max(1, 12 * page.sp)
        gradientColors: page.controller.connectEnabled ? [Qt.rgba(0, 0, 0, 0.15), Qt.rgba(0, 0, 0, 0.15)]
                                                        : [Qt.rgba(1, 1, 1, 0.5), Qt.rgba(1, 1, 1, 0.5)]
        onPressed: {
            page.forceActiveFocus()
            page.controller.connectTapped()
        }
    }

    CircularProgressBar {
        objectName: "welcomeSpinner"
        anchors.centerIn: parent
        visible: page.controller.isConnecting
        width: 40 * page.sp
        height: 40 * page.sp
        strokeWidth: 10
        color: "white"
    }

    // One row of the form: the label, and the field with its message line under it.
    component FieldRow: Row {
        id: row

        property string label
        property real labelSize: 15 * SizeConfig.sp
        property string fieldName
        property string placeholder
        property int maximumLength: 32767
        property bool numeric: false
        property string text
        property string message

        signal edited(string text)

        function placeCursorAtEnd() {
            input.cursorPosition = input.text.length
        }

        readonly property bool landscape: SizeConfig.isLandscape
        width: parent ? parent.width : 0
        spacing: 5 * SizeConfig.widthUnit

        Text {
            width: 30 * SizeConfig.widthUnit
            height: input.height
            text: row.label
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Math.max(1, row.labelSize)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
        }

        Column {
            TextField {
                id: input
                objectName: row.fieldName
                placeholderText: row.placeholder
                maximumLength: row.maximumLength
                inputMethodHints: row.numeric ? Qt.ImhFormattedNumbersOnly : Qt.ImhNone
                text: row.text
                // No wider than the row leaves beside its label: a window about as high as wide
                // would push a field sized by the height past the form's edge.
                width: Math.min(row.landscape ? 60 * SizeConfig.heightUnit : 50 * SizeConfig.widthUnit,
                                row.width - 30 * SizeConfig.widthUnit - row.spacing)
                height: 13 * SizeConfig.heightUnit
                color: "black"
                font.pixelSize: Math.max(1, 20 * SizeConfig.sp)
                horizontalAlignment: TextInput.AlignHCenter
                verticalAlignment: TextInput.AlignVCenter
                placeholderTextColor: Qt.rgba(0, 0, 0, 0.45)
                background: Rectangle {
                    radius: 20
                    color: Qt.rgba(1, 1, 1, 0.5)
                    border.width: 3
                    border.color: "white"
                }
                onTextEdited: row.edited(text)
            }

            Text {
                objectName: row.fieldName + "Message"
                width: input.width
                height: Math.max(implicitHeight, 8 * SizeConfig.sp * 1.4)
                text: row.message
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Math.max(1, 8 * SizeConfig.sp)
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
