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

    Connections {
        target: Router
        function onPushRequested(routeId, page, properties) {
            Router.attachPage(routeId, stack.push(page, properties, StackView.Immediate))
        }
        function onReplaceAllRequested(routeId, page, properties) {
            stack.clear(StackView.Immediate)
            Router.attachPage(routeId, stack.push(page, properties, StackView.Immediate))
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
