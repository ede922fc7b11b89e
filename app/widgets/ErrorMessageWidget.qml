import QtQuick
import Veloran

// The bottom strip of a page: the demo strip in demo mode, else the offline strip while the
// network is down (unless the page shows only the demo strip), else nothing. Pages place it at
// their bottom-left corner.
Item {
    id: strips

    property bool landscape: SizeConfig.isLandscape
    property bool showsOfflineStrip: true

    readonly property int strip: ErrorMessageStrips.stripFor(DemoModeStore.isDemoMode, ConnectionUtil.online,
                                                             showsOfflineStrip)

    implicitWidth: loader.item ? (loader.item as Item).width : 0
    implicitHeight: loader.item ? (loader.item as Item).height : 0

    Loader {
        id: loader
        sourceComponent: {
            switch (strips.strip) {
            case ErrorMessageStrips.ExitDemoModeStrip: return exitDemoMode
            case ErrorMessageStrips.NoInternetConnectionStrip: return noInternet
            default: return null
            }
        }
    }

    // qmllint disable unqualified
    Component {
        id: exitDemoMode
        ExitDemoModeMessageButton { landscape: strips.landscape }
    }
    // qmllint enable unqualified

    Component {
        id: noInternet
        NoInternetConnectionMessageButton {}
    }
}
