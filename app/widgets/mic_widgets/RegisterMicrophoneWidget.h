#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The texts of the microphone registration page: its heading (`microphoneText`), the model's
// text of step 3 and the bottom note (`bottomTextWidget`), with where the note stands.
class RegisterMicrophoneWidget : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString microphoneText READ microphoneText CONSTANT)
    Q_PROPERTY(QString bottomText READ bottomText CONSTANT)

public:
    static RegisterMicrophoneWidget *instance();
    static RegisterMicrophoneWidget *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    static QString microphoneText() { return QStringLiteral("Register (pair) a microphone with this room."); }
    static QString bottomText() { return QStringLiteral("For mics from 2022 or earlier see Help for details."); }
    // Step 3 names the faceplate's Mic button on the models that have one.
    Q_INVOKABLE static QString registerStepText(bool corvel);
    // The bottom note's distance from the window's bottom edge, in logical pixels.
    Q_INVOKABLE static qreal bottomNoteInset(const QSizeF &window, bool demo);

private:
    RegisterMicrophoneWidget() = default;
};
