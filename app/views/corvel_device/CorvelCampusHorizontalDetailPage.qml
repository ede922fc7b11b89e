import QtQuick
import Veloran

// CorvelCampusHorizontalDetailPage: the campus unit's faceplate, the microphone and Bluetooth
// setup rows, and the reminder that Call and Alert work on a locked panel.
CorvelPageFrame {
    id: page
    objectName: "corvelCampusHorizontalDetailPage"

    title: "CORVEL Campus"
    screenName: "CorvelCampusHorizontalDetailPage"
    horizontalID: CorvelFaceplateLayout.CampusHorizontal
    verticalID: CorvelFaceplateLayout.CampusVertical
    footerText: "*For safety, Call and Alert buttons are available even when locked."

    // qmllint disable unqualified
    picture: Component {
        CorvelPlainPicture {
            objectName: "corvelPlainPicture"
            source: CorvelFaceplateLayout.campusPicture(page.layoutFacePlateID)
            assetScale: CorvelFaceplateLayout.campusAssetScale(page.layoutFacePlateID)
        }
    }
    // qmllint enable unqualified
}
