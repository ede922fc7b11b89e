import QtQuick
import Veloran

// dividerWidget: a thin white line at half opacity between the rows of a settings list.
Item {
    id: divider
    objectName: "dividerWidget"

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real verticalMargin: (landscape ? 3.5 : 1) * SizeConfig.heightUnit

    implicitHeight: 2 * verticalMargin + 1

    Rectangle {
        x: 3 * SizeConfig.widthUnit
        y: divider.verticalMargin
        width: divider.width - 6 * SizeConfig.widthUnit
        height: 1
        color: Qt.rgba(1, 1, 1, 0.5)
    }
}
