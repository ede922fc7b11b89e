import QtQuick
import Qt5Compat.GraphicalEffects

// BackdropFilter's effects: the backdrop's region under the filter, blurred, desaturated and
// clipped to the filter's rounded area.
Item {
    id: effect

    // The filter whose settings apply.
    property BackdropFilter filter: null
    readonly property bool active: filter !== null && filter.active

    ShaderEffectSource {
        id: behind
        anchors.fill: parent
        visible: false
        live: true
        sourceItem: effect.active ? effect.filter.backdrop : null
        sourceRect: effect.active ? effect.filter.region() : Qt.rect(0, 0, 0, 0)
    }

    FastBlur {
        id: blurred
        anchors.fill: parent
        visible: false
        source: behind
        radius: effect.active ? Math.min(64, 2 * effect.filter.blurStrength) : 0
    }

    Desaturate {
        id: filtered
        anchors.fill: parent
        visible: false
        source: blurred
        desaturation: effect.active ? effect.filter.desaturation : 0
    }

    Rectangle {
        id: mask
        anchors.fill: parent
        visible: false
        radius: effect.active ? effect.filter.radius : 0
    }

    OpacityMask {
        anchors.fill: parent
        visible: effect.active
        source: filtered
        maskSource: mask
    }
}
