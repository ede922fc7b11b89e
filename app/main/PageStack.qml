import QtQuick
import Veloran

// The root's page stack: pages made from their files, each filling the stack, only the top one
// shown; a page taken off is destroyed. A plain item rather than a StackView, which would load
// the controls' template library before the first frame for transitions the pages do not use.
Item {
    id: stack

    // The page shown, null when there is none.
    property Item currentItem: null
    readonly property int depth: pages.length
    property var pages: []

    // The page under the pointer changed: the click sequence that changed it acts no further.
    onCurrentItemChanged: ClickThroughGuard.viewChanged(stack)

    // Makes the page of `url` with `properties` and shows it over the others; returns it, or
    // null when the file cannot be made into a page.
    function push(url, properties) {
        const component = Qt.createComponent(url)
        if (component.status !== Component.Ready) {
            console.warn("Page " + url + " cannot be made: " + component.errorString())
            return null
        }
        const initial = Object.assign({}, properties || {})
        initial.width = Qt.binding(() => stack.width)
        initial.height = Qt.binding(() => stack.height)
        const page = component.createObject(stack, initial)
        if (!page) {
            console.warn("Page " + url + " cannot be made: " + component.errorString())
            return null
        }
        if (stack.currentItem)
            stack.currentItem.visible = false
        pages = pages.concat([page])
        stack.currentItem = page
        return page
    }

    // Takes the top page off and shows the one under it.
    function pop() {
        if (pages.length === 0)
            return
        const rest = pages.slice(0, pages.length - 1)
        const leaving = pages[pages.length - 1]
        pages = rest
        stack.currentItem = rest.length > 0 ? rest[rest.length - 1] : null
        if (stack.currentItem)
            stack.currentItem.visible = true
        leaving.visible = false
        leaving.destroy()
    }

    // Takes every page off.
    function clear() {
        const leaving = pages
        pages = []
        stack.currentItem = null
        for (const page of leaving) {
            page.visible = false
            page.destroy()
        }
    }
}
