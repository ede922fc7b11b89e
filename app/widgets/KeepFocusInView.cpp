/*
 * Scrolls a flickable-like view so that the item with active focus becomes visible. Two
 * connections are chained: one follows the view into its window, the other follows that window's
 * focus item, and each focus change ends in bringIntoView().
 */
#include "widgets/KeepFocusInView.h"

#include <QQuickWindow>

#include <algorithm>

KeepFocusInView::KeepFocusInView(QObject *parent) : QObject(parent) { }

void KeepFocusInView::setView(QQuickItem *view)
{
    if (_view == view)
        return;
    // Without this, window changes of the previous view would still call followWindow().
    disconnect(_windowWatch);
    _view = view;
    if (_view)
        _windowWatch = connect(_view, &QQuickItem::windowChanged, this, &KeepFocusInView::followWindow);
    followWindow();
    emit viewChanged();
}

void KeepFocusInView::followWindow()
{
    disconnect(_focusWatch);
    if (QQuickWindow *window = _view ? _view->window() : nullptr)
        _focusWatch = connect(window, &QQuickWindow::activeFocusItemChanged, this, &KeepFocusInView::bringIntoView);
}

qreal KeepFocusInView::offsetShowing(qreal offset, qreal viewLength, qreal contentLength, qreal start, qreal end)
{
    qreal shown = offset;
    // An area longer than the view is aligned at its start. Otherwise the shift is minimal: offset
    // 100, view 200 and area 250 to 350 give 150.
    if (end - start > viewLength || start < offset)
        shown = start;
    else if (end > offset + viewLength)
        shown = end - viewLength;
    // The inner max keeps the upper bound from going below 0 when the content is shorter than the
    // view.
    return std::clamp(shown, 0.0, std::max(0.0, contentLength - viewLength));
}

void KeepFocusInView::bringIntoView()
{
    QQuickWindow *window = _view ? _view->window() : nullptr;
    QQuickItem *focused = window ? window->activeFocusItem() : nullptr;
    auto *content = _view ? _view->property("contentItem").value<QQuickItem *>() : nullptr;
    // Focus outside the scrolled content leaves the position unchanged.
    if (!focused || !content || !content->isAncestorOf(focused))
        return;
    const QRectF area = focused->mapRectToItem(content, QRectF(0, 0, focused->width(), focused->height()))
                            .adjusted(-markRoom, -markRoom, markRoom, markRoom);
    const qreal contentWidth = _view->property("contentWidth").toReal();
    const qreal contentHeight = _view->property("contentHeight").toReal();
    _view->setProperty("contentX",
        offsetShowing(_view->property("contentX").toReal(), _view->width(), contentWidth, area.left(), area.right()));
    _view->setProperty("contentY",
        offsetShowing(_view->property("contentY").toReal(), _view->height(), contentHeight, area.top(), area.bottom()));
}
