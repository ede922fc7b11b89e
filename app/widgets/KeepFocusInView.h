#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Keeps the control that has the keyboard's focus in sight inside a scrolling view (a Flickable):
// when Tab moves the focus to an item of the view's content that lies wholly or partly outside
// the view, the view scrolls the least that shows the item with its focus mark around it.
class KeepFocusInView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    // Room kept around the item for its focus mark.
    static constexpr qreal markRoom = 6;

    explicit KeepFocusInView(QObject *parent = nullptr);

    QQuickItem *view() const { return _view; }
    void setView(QQuickItem *view);

    // Along one axis: the view's offset that shows the span [start, end] of the content, moved as
    // little as it can be from `offset`; a span longer than the view shows from its start. The
    // offset stays within 0 and contentLength - viewLength.
    static qreal offsetShowing(qreal offset, qreal viewLength, qreal contentLength, qreal start, qreal end);

signals:
    void viewChanged();

private:
    void followWindow();
    void bringIntoView();

    QPointer<QQuickItem> _view;
    QMetaObject::Connection _windowWatch;
    QMetaObject::Connection _focusWatch;
};
