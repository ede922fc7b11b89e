import QtQuick
import QtQuick.Layouts
import Veloran

// The frame both faceplate pages share: background, title bar with the help popup, the picture
// row, the setup rows (below the picture, or beside it on a vertical faceplate in landscape),
// the optional footer and the bottom strip.
Item {
    id: frame

    property string title
    property string screenName
    // The page's own faceplates.
    property int horizontalID
    property int verticalID
    // The picture; it is built in an area of the width and height it may take.
    property Component picture
    property string footerText

    readonly property var controller: ControllerRegistry.put("CorvelDeviceController")
    readonly property bool landscape: width > height
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool phone: SizeConfig.isPhone
    readonly property bool demo: DemoModeStore.isDemoMode

    // The setup rows follow the faceplate id of the build, laid out again whenever the window's
    // size changes.
    property int layoutFacePlateID: CorvelStore.facePlateID
    readonly property int setupRows: CorvelFaceplateLayout.setupRows(layoutFacePlateID, horizontalID, verticalID,
                                                                     landscape)
    readonly property bool beside: setupRows === CorvelFaceplateLayout.ColumnBeside

    readonly property real footerLift: demo ? (landscape ? 7 * SizeConfig.h : 8 * SizeConfig.h) : 4 * SizeConfig.h
    readonly property real bottomReserve: footerText.length > 0 ? footerLift + footer.height + 2 * hu
                                                                : strip.implicitHeight + 3 * hu

    function relayout() {
        layoutFacePlateID = CorvelStore.facePlateID
    }

    onWidthChanged: relayout()
    onHeightChanged: relayout()

    Component.onCompleted: {
        SizeConfig.init(frame)
        // Keep the value of this build instead of following the id.
        layoutFacePlateID = CorvelStore.facePlateID
        frame.controller.pageOpened()
    }

    PageBackground {
        objectName: "corvelBackground"
        picture: SelectedBackground.assetUrl(frame.controller.backgroundImage)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.bottomMargin: frame.bottomReserve
        spacing: 0

        TitleAppBar {
            Layout.fillWidth: true
            title: frame.title
            onHelpTap: help.open()
        }

        Item {
            id: pictureRow
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 2 * frame.hu

            Loader {
                id: pictureArea
                objectName: "corvelPictureArea"
                x: frame.beside ? parent.width / 2 : 0
                width: frame.beside ? parent.width / 2 : parent.width
                height: parent.height
                sourceComponent: frame.picture
            }
        }

        // Keeps the room of the setup rows below the picture.
        Item {
            id: belowPlace
            Layout.fillWidth: true
            Layout.topMargin: frame.beside || setup.rows === CorvelFaceplateLayout.NoSetupRows ? 0 : 3 * frame.hu
            Layout.preferredHeight: frame.beside ? 0 : setup.implicitHeight
        }
    }

    CorvelSetupArea {
        id: setup
        objectName: "corvelSetupArea"
        controller: frame.controller
        rows: frame.setupRows
        landscape: frame.landscape
        columnMargins: frame.beside || frame.phone ? 5 : 15
        x: 0
        y: frame.beside ? column.y + pictureRow.y + (pictureRow.height - implicitHeight) / 2 : column.y + belowPlace.y
        width: frame.beside ? pictureRow.width / 2 : frame.width
        height: implicitHeight
    }

    Text {
        id: footer
        objectName: "corvelFooter"
        visible: frame.footerText.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: frame.footerLift
        width: Math.min(implicitWidth, parent.width - 20)
        text: frame.footerText
        color: "white"
        font.pixelSize: 17
        font.weight: Font.Light
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
    }

    ErrorMessageWidget {
        id: strip
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        landscape: frame.landscape
    }

    HelpDialog {
        id: help
        screenName: frame.screenName
        verticalInset: 8 * frame.hu
    }
}
