import QtQuick
import Veloran

// The root object: the page stack that the Router drives, over the chosen background.
Item {
    id: app
    objectName: "myApp"

    // Keeps the chosen background decoded in the image cache, at the size the pages draw it, so
    // the pages after the start screen draw it at once. Decoded once the first frame is out, as
    // the start screen does not show it, or as soon as another page is asked for (a stored
    // sign-in opens the home screen at once): that page's first frame waits for it.
    PageBackground {
        id: backgroundInCache
        property bool wanted: false
        visible: false
        asynchronous: true
        picture: wanted ? SelectedBackground.assetUrl(SelectedBackground.selectedBackgroundImagePath) : ""
    }
    Connections {
        target: app.Window.window
        enabled: !backgroundInCache.wanted
        function onFrameSwapped() { backgroundInCache.wanted = true }
    }

    PageStack {
        id: stack
        objectName: "pageStack"
        anchors.fill: parent
    }

    // The message bar of every page.
    SnackBarHost {}

    // A page may ask for the next page while it is being built: the queue holds it until the
    // stack's current operation has ended.
    PageStackQueue {
        id: queue
    }

    Connections {
        target: Router
        function onPushRequested(routeId, page, properties) {
            backgroundInCache.wanted = true
            queue.run(() => Router.attachPage(routeId, stack.push(page, properties)))
        }
        function onReplaceAllRequested(routeId, page, properties) {
            queue.run(() => {
                stack.clear()
                Router.attachPage(routeId, stack.push(page, properties))
            })
        }
        function onPopRequested(result) {
            queue.run(() => {
                stack.pop()
                const page = stack.currentItem
                if (page && typeof page.pageReturned === "function")
                    page.pageReturned(result)
            })
        }
    }

    Component.onCompleted: {
        SizeConfig.init(app)
        Router.offAllNamed("/")
    }
}
