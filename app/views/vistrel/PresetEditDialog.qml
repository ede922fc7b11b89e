import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects
import Veloran

// The edit dialog of one preset: a name of at most ten characters, "Save" (stores the camera's
// position under the preset) and "Delete" or "Clear" (clears it). It closes itself after either;
// the cancel icon or a tap outside closes it without a change. Enter is "Save" while it shows,
// unless Tab took the focus to a button.
AppPopup {
    id: dialog
    objectName: "presetEditDialog"

    required property VistrelController controller
    property int row: -1
    property string buttonLabel: "Clear"

    readonly property bool landscape: SizeConfig.isLandscape
    readonly property real wu: SizeConfig.widthUnit
    readonly property real hu: SizeConfig.heightUnit
    readonly property bool isSaveVisible: nameField.text.length > 0

    function save() {
        nameField.focus = false
        if (dialog.controller.savePreset(dialog.row, nameField.text))
            dialog.close()
    }

    function edit(rowIndex, label) {
        dialog.row = rowIndex
        dialog.buttonLabel = label
        nameField.text = dialog.controller.activeName(rowIndex)
        dialog.open()
    }

    modal: true
    padding: 0
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    // Escape reaches the popup only while it has the focus.
    focus: true
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: landscape ? 40 * wu : (parent && parent.width >= 700 ? 45 * wu : 80 * wu)
    height: landscape ? 35 * hu : (parent && parent.width >= 700 ? 35 * wu : 45 * wu)

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.26)
    }

    // The mask finds the picture and its shape by their ids: the background is built with the popup, not deferred.
    background: Item { // qmllint disable deferred-property-id
        Image {
            id: picture
            anchors.fill: parent
            source: SelectedBackground.assetUrl(SelectedBackground.selectedBackgroundImagePath)
            fillMode: Image.PreserveAspectCrop
            visible: false
        }
        Rectangle {
            id: roundMask
            anchors.fill: parent
            radius: 30
            visible: false
        }
        OpacityMask {
            anchors.fill: parent
            source: picture
            maskSource: roundMask
        }
    }

    // edit() fills the name field by its id: the content is built with the popup, not deferred.
    contentItem: Flickable { // qmllint disable deferred-property-id
        id: scroller
        contentHeight: column.y + column.height
        clip: true
        // Enter in the name field comes here: the field passes it on.
        Keys.onReturnPressed: if (dialog.isSaveVisible) dialog.save()
        Keys.onEnterPressed: if (dialog.isSaveVisible) dialog.save()

        Item {
            id: cancelRow
            width: scroller.width
            height: cancel.height + 10

            Image {
                id: cancel
                objectName: "presetDialogCancel"
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: 10
                width: (dialog.landscape ? 6 * dialog.hu : 6 * dialog.wu)
                height: width
                // Qt 6.4's qmllint does not know that a size converts to the QSize of sourceSize.
                sourceSize: Qt.size(width * 2, height * 2) // qmllint disable type
                source: "qrc:/assets/icons/cancel_outline.svg"

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.close()
                }
            }
        }

        Column {
            id: column
            width: scroller.width
            // In the middle of the card's room below the cancel icon, so that as much of the card
            // shows above the field as below the buttons.
            y: cancelRow.height + Math.max(0, (scroller.height - cancelRow.height - height) / 2)
            spacing: 0

            TextField {
                id: nameField
                objectName: "presetNameField"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 30 * dialog.wu
                maximumLength: dialog.controller.maximumNameLength
                color: "white"
                // As large as the dialog's button labels.
                font.pixelSize: Math.max(16, 9 * SizeConfig.sp)
                background: Rectangle {
                    color: "transparent"
                    radius: 5
                    border.color: "white"
                    border.width: 3

                    FocusMark {
                        shown: nameField.activeFocus
                        controlRadius: 5
                    }
                }
            }

            Item {
                width: 1
                height: 2 * dialog.hu
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4 * dialog.wu

                TextButtonWidget {
                    objectName: "presetSaveButton"
                    visible: dialog.isSaveVisible
                    width: 14 * (dialog.landscape ? dialog.wu * 0.7 : dialog.wu)
                    height: 6 * dialog.hu
                    label: "Save"
                    revertFontSize: 22
                    onPressed: dialog.save()
                }

                TextButtonWidget {
                    objectName: "presetSecondButton"
                    width: 14 * (dialog.landscape ? dialog.wu * 0.7 : dialog.wu)
                    height: 6 * dialog.hu
                    label: dialog.buttonLabel
                    revertFontSize: 22
                    onPressed: {
                        if (dialog.controller.clearPreset(dialog.row))
                            dialog.close()
                    }
                }
            }
        }
    }

    onOpened: nameField.forceActiveFocus()
    onClosed: dialog.controller.reloadPresets()
}
