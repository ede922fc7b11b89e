import QtQuick
import Qt5Compat.GraphicalEffects

// What lies behind a button, blurred or without colour, clipped to the button's rounded area.
// `backdrop` is the item behind (usually the page's background picture); without one the
// filter draws nothing.
Item {
    id: filter

    property Item backdrop: null
    // Blur strength as a Gaussian's deviation in pixels; the fast blur reaches about twice it.
    property real blurStrength: 0
    property real desaturation: 0
    property real radius: 0

    readonly property bool active: backdrop !== null && (blurStrength > 0 || desaturation > 0)

    // Reading the geometry here makes the region follow the button when it moves or resizes.
    function region() {
        if (!backdrop)
            return Qt.rect(0, 0, 0, 0)
        void (filter.x + filter.y + filter.width + filter.height + backdrop.width + backdrop.height)
        return backdrop.mapFromItem(filter, 0, 0, filter.width, filter.height)
    }

    ShaderEffectSource {
        id: behind
        anchors.fill: parent
        visible: false
        live: true
        sourceItem: filter.active ? filter.backdrop : null
        sourceRect: filter.active ? filter.region() : Qt.rect(0, 0, 0, 0)
    }

    FastBlur {
        id: blurred
        anchors.fill: parent
        visible: false
        source: behind
        radius: Math.min(64, 2 * filter.blurStrength)
    }

    Desaturate {
        id: filtered
        anchors.fill: parent
        visible: false
        source: blurred
        desaturation: filter.desaturation
    }

    Rectangle {
        id: mask
        anchors.fill: parent
        visible: false
        radius: filter.radius
    }

    OpacityMask {
        anchors.fill: parent
        visible: filter.active
        source: filtered
        maskSource: mask
    }
}
