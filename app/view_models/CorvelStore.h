#pragma once

#include "utilities/QmlSingleton.h"
#include "utilities/ReactiveValue.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The faceplate id the about page reported (-1: none read): process-wide; it chooses the
// faceplate pages' picture and rows and the device-information cards. CorvelViewModel, the
// about-page reader, fills it.
// 2 and 6 are the campus unit, 3 and 7 the classroom unit (horizontal, vertical faceplate).
class CorvelStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int facePlateID READ facePlateID NOTIFY facePlateIDChanged)

public:
    static CorvelStore *instance();
    static CorvelStore *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    int facePlateID() const { return _facePlateID.get(); }
    void setFacePlateID(int value);

    static void resetForTesting();

signals:
    void facePlateIDChanged();

private:
    CorvelStore() = default;
    ReactiveValue<int> _facePlateID{-1};
};
