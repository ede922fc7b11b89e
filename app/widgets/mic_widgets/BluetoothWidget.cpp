/*
 * Gives QML one shared object and picks the bottom note's inset from the window's orientation,
 * size and demo mode.
 */
#include "widgets/mic_widgets/BluetoothWidget.h"

BluetoothWidget *BluetoothWidget::instance()
{
    static BluetoothWidget *widget = new BluetoothWidget;
    return widget;
}

qreal BluetoothWidget::bottomNoteInset(const QSizeF &window, bool demo)
{
    // A square window counts as upright.
    if (window.width() > window.height())
        return demo ? 65 : 28;
    if (demo)
        return 99;
    return window == QSizeF(800, 1280) ? 60 : 28;
}
