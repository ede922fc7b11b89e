#pragma once

#include "utilities/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// What `HelpDialog` shows for a screen name, as rich text made by `HelpTextRenderer`.
class HelpDialogContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static HelpDialogContent *instance();
    static HelpDialogContent *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    Q_INVOKABLE static QString helpScreenTitles(const QString &key);
    // False for keys whose popup shows only its icon (no text, divider or footers).
    Q_INVOKABLE static bool hasHelpScreenData(const QString &key);
    // The page's help text; "" when it has none.
    Q_INVOKABLE static QString helpScreenData(const QString &key, qreal size, qreal linkSize);
    Q_INVOKABLE static QString userGuideFooter(qreal size, qreal linkSize);
    Q_INVOKABLE static QString supportFooter(qreal size, qreal linkSize);
    Q_INVOKABLE static qreal verticalInsetUnits(const QString &key, bool landscape);

private:
    HelpDialogContent() = default;
};
