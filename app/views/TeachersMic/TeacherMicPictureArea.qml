import QtQuick
import Veloran

// _TeacherMicState::teacherMicView: a spinner while the button document is first loading, the
// labelled microphone when the base station describes its buttons, else the static picture
// with its explanatory text; the beep legend under either picture.
Item {
    id: area
    objectName: "teacherMicPictureArea"

    property bool landscape: SizeConfig.isLandscape
    property bool phone: SizeConfig.isPhone
    property real availableHeight: Infinity
    property TeacherMicZoom zoom

    readonly property real hu: SizeConfig.heightUnit
    readonly property bool demo: DemoModeStore.isDemoMode
    readonly property int mode: picture.mode

    implicitHeight: {
        switch (mode) {
        case TeacherMicButtonPicture.ButtonPicture: return labelled.count > 0 ? labelled.itemAt(0).implicitHeight : 0
        case TeacherMicButtonPicture.StaticPicture: return staticColumn.implicitHeight
        default: return spinner.height
        }
    }

    TeacherMicButtonPicture {
        id: picture
    }

    CircularProgressBar {
        id: spinner
        objectName: "teacherMicPictureSpinner"
        anchors.centerIn: parent
        visible: area.mode === TeacherMicButtonPicture.Spinner
        color: "white"
    }

    // A new build for every new set of labels and every window size.
    Repeater {
        id: labelled
        model: area.mode === TeacherMicButtonPicture.ButtonPicture
               ? [{ labels: picture.labels, width: area.width, landscape: area.landscape, phone: area.phone,
                    window: Qt.size(SizeConfig.screenWidth, SizeConfig.screenHeight) }]
               : []

        // qmllint disable unqualified
        TeacherMicLabelledPicture {
            required property var modelData
            objectName: "teacherMicLabelledPicture"
            width: area.width
            labelData: modelData.labels
            landscape: modelData.landscape
            phone: modelData.phone
            availableHeight: area.availableHeight
            zoom: area.zoom
        }
        // qmllint enable unqualified
    }

    Column {
        id: staticColumn
        objectName: "teacherMicStaticPicture"
        visible: area.mode === TeacherMicButtonPicture.StaticPicture
        width: area.width

        Image {
            objectName: "teacherMicStaticImage"
            width: parent.width
            height: TeacherMicPictureLayout.staticPictureUnits(area.landscape, area.phone, area.demo) * area.hu
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
            sourceSize.height: height * 2
            source: "qrc:/assets/images/TeacherMic_info.png"
        }

        // teacherText.
        Text {
            objectName: "teacherMicExplanation"
            width: parent.width
            text: area.landscape
                  ? "Your system may be programmed differently. Check with your system\n"
                    + " administrator for details. Alert buttons require Torvane Dravik."
                  : "Your system may be programmed differently. \n"
                    + "Check with your system administrator for details. \n"
                    + "Alert buttons require Torvane Dravik."
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: area.landscape ? 18 : 25
            lineHeight: 1.5
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
        }

        DividerBeepText {
            width: parent.width
        }
    }
}
