#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The texts of the Bluetooth pairing page: its heading (`bluetoothText`) and its bottom note
// (`bleutoothBottonTextWidget`), with where the note stands.
class BluetoothWidget : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString bluetoothText READ bluetoothText CONSTANT)
    Q_PROPERTY(QString bleutoothBottonText READ bleutoothBottonText CONSTANT)

public:
    static BluetoothWidget *instance();
    static BluetoothWidget *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Ends with a blank and a line break: an empty line stands under it.
    static QString bluetoothText() { return QStringLiteral("Stream music and audio to your Torvane system! \n"); }
    static QString bleutoothBottonText()
    {
        return QStringLiteral("Pairing only needs to be done once. Your system may or may not include Bluetooth. "
                              "See Help for more details.");
    }
    // The bottom note's distance from the window's bottom edge, in logical pixels.
    Q_INVOKABLE static qreal bottomNoteInset(const QSizeF &window, bool demo);

private:
    BluetoothWidget() = default;
};
