import QtQuick
import Veloran

// CorvelHorizontalDetailPage: the classroom unit's faceplate with the programmed events beside
// its Diamond and Circle keys, and the microphone and Bluetooth setup rows.
CorvelPageFrame {
    id: page
    objectName: "corvelHorizontalDetailPage"

    title: "CORVEL"
    screenName: "CorvelHorizontalDetailPage"
    horizontalID: CorvelFaceplateLayout.ClassroomHorizontal
    verticalID: CorvelFaceplateLayout.ClassroomVertical

    // qmllint disable unqualified
    picture: Component {
        Item {
            id: area

            readonly property int facePlateID: CorvelStore.facePlateID
            readonly property int mode: CorvelFaceplateLayout.classroomPictureArea(
                MicEventStore.isLoading, DemoModeStore.isDemoMode, MicEventStore.isCorvelDeviceAvailable,
                facePlateID)

            CircularProgressBar {
                objectName: "corvelPictureSpinner"
                anchors.centerIn: parent
                visible: area.mode === CorvelFaceplateLayout.Spinner
                color: "white"
            }

            CorvelPlainPicture {
                objectName: "corvelPlainPicture"
                anchors.fill: parent
                visible: area.mode === CorvelFaceplateLayout.PlainPicture
                source: CorvelFaceplateLayout.classroomPlainPicture(area.facePlateID)
                assetScale: CorvelFaceplateLayout.calculateScale(page.landscape, area.facePlateID, area.width,
                                                                 DemoModeStore.isDemoMode, SizeConfig.isPhone)
            }

            CorvelLabelledPicture {
                objectName: "corvelLabelledPicture"
                anchors.fill: parent
                visible: area.mode === CorvelFaceplateLayout.LabelledPicture
                controller: page.controller
                landscape: page.landscape
            }
        }
    }
    // qmllint enable unqualified
}
