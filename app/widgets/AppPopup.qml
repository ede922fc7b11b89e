import QtQuick
import QtQuick.Controls.Basic
import Veloran

// A popup of the application. Showing or hiding it changes what lies under the pointer at once,
// so the click sequence that did it acts no further there (ClickThroughGuard).
Popup {
    id: popup

    onAboutToShow: ClickThroughGuard.viewChanged(popup.parent)
    onAboutToHide: ClickThroughGuard.viewChanged(popup.parent)
}
