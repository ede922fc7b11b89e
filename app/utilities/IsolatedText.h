#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// A text from a device or the cloud (a firmware version, a room or a person's name) set beside
// the program's own words on one line, with its writing direction kept to itself: the
// embeddings, overrides and isolates it carries are dropped, so that neither an unclosed override
// (U+202E) nor a stray closing isolate turns the words around it, and a text with right-to-left
// letters is wrapped in FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE, so that it neither
// moves them nor sets the direction of their line. A text without such letters reads the same
// either way and is left as it is.
class IsolatedText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static IsolatedText *instance();
    static IsolatedText *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    Q_INVOKABLE static QString of(const QString &text);
    // Whether the character is one of the explicit directional formatting characters.
    static bool isDirectionalFormatting(char32_t character);
    // Whether the character is written right to left (Hebrew, Arabic and their numbers, ...).
    static bool isRightToLeft(char32_t character);

private:
    IsolatedText() = default;
};
