import QtQuick
import QtQuick.Controls.Basic
import Veloran

// The root object: the page stack that the Router drives, over the chosen background.
Item {
    id: app
    objectName: "myApp"

    // Keeps the chosen background decoded in the image cache, so the first pages draw it at once.
    Image {
        visible: false
        asynchronous: true
        source: SelectedBackground.assetUrl(SelectedBackground.selectedBackgroundImagePath)
    }

    StackView {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
        pushEnter: null
        pushExit: null
        popEnter: null
        popExit: null
        replaceEnter: null
        replaceExit: null
    }

    // The message bar of every page.
    SnackBarHost {}

    // A page that opens another while it is being built (the start route taking its start
    // decision) asks during the push of itself, which the stack refuses: such a request waits for
    // the next turn of the event loop.
    property bool pushing: false

    function show(routeId, page, properties, replaceAll) {
        if (pushing) {
            Qt.callLater(() => show(routeId, page, properties, replaceAll))
            return
        }
        pushing = true
        if (replaceAll)
            stack.clear(StackView.Immediate)
        Router.attachPage(routeId, stack.push(page, properties, StackView.Immediate))
        pushing = false
    }

    Connections {
        target: Router
        function onPushRequested(routeId, page, properties) {
            app.show(routeId, page, properties, false)
        }
        function onReplaceAllRequested(routeId, page, properties) {
            app.show(routeId, page, properties, true)
        }
        function onPopRequested(result) {
            stack.pop(StackView.Immediate)
            const page = stack.currentItem
            if (page && typeof page.pageReturned === "function")
                page.pageReturned(result)
        }
    }

    Component.onCompleted: {
        SizeConfig.init(app)
        Router.offAllNamed("/")
    }
}
