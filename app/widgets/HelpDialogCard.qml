import QtQuick
import Qt5Compat.GraphicalEffects

// The help popup's white card with its glow; made when the popup first opens.
Item {
    RectangularGlow {
        anchors.fill: card
        anchors.topMargin: 4
        glowRadius: 8
        spread: 0.1
        cornerRadius: card.radius + glowRadius
        color: Qt.rgba(0, 0, 0, 0.22)
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 50
        color: "white"
    }
}
