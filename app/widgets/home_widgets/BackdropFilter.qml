import QtQuick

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

    // The effects come from their own file once the filter is shown and has something to do, so
    // that a page whose filters draw nothing (hidden buttons) does not load the effects' module.
    Loader {
        id: effect
        anchors.fill: parent
        active: filter.active && filter.visible
        source: "BackdropEffect.qml"
    }
    Binding {
        target: effect.item
        property: "filter"
        value: filter
        when: effect.item !== null
    }
}
