import QtQuick
import Veloran

// _TeacherMicState::dividerBeepText: a thin divider and the three-entry beep legend.
Column {
    id: legend

    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool corvel: GetIpAddressFromTextfeild.audioDevice.toLowerCase() === "rq-2k"
                                   || GetIpAddressFromTextfeild.audioDevice.toLowerCase() === "q-2k"

    Item {
        width: 1
        height: (legend.corvel ? 2 : 3) * legend.hu
    }

    Item {
        objectName: "beepLegendDivider"
        width: legend.width
        height: 2

        Rectangle {
            objectName: "beepLegendLine"
            x: 5 * legend.wu
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - 10 * legend.wu)
            height: 1
            color: "white"
        }
    }

    Item {
        width: 1
        height: legend.hu
    }

    Row {
        objectName: "beepLegend"
        anchors.horizontalCenter: parent.horizontalCenter
        // The entries keep their gaps of 5 units where the divider is long enough, and move
        // closer together where it is not, so that the legend never runs past its ends.
        readonly property real entriesWidth: press.width + twoBeeps.width + threeBeeps.width
        spacing: Math.max(legend.wu, Math.min(5 * legend.wu, (legend.width - 10 * legend.wu - entriesWidth) / 2))

        IconAndTextWidget { id: press; text: "press"; icon: "assets/images/Bit_1.svg" }
        IconAndTextWidget { id: twoBeeps; text: "press until 2 beeps"; icon: "assets/images/Bit_2.svg" }
        IconAndTextWidget { id: threeBeeps; text: "press until 3 beeps"; icon: "assets/images/Bit_3.svg" }
    }
}
