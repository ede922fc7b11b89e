import QtQuick
import Veloran

// ErrorMessageWidget::noInternetConnectionMessageButton: the red strip shown while offline.
ShowErrorMessage {
    objectName: "noInternetConnectionStrip"
    text: "No Internet Connection. Please try again later!"
    heightUnits: ErrorMessageStrips.noInternetConnectionHeightUnits(Qt.size(SizeConfig.screenWidth, SizeConfig.screenHeight))
}
