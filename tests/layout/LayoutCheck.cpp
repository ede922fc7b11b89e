#include "LayoutCheck.h"

#include <algorithm>
#include <tuple>

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

namespace {
// Half a pixel of rounding on either side is no fault.
constexpr qreal tolerance = 1.0;

// What shows an item: the part of the window its clipping ancestors leave, and the nearest
// scrolling view it can be scrolled into sight with.
struct Scope
{
    QRectF shown;
    QQuickItem *scroller = nullptr;
    // The part of the window the nearest scrolling view shows.
    QRectF scrollerView;
    // Inside a picture the user drags around: what lies beyond its view is dragged into sight.
    bool panned = false;
    bool inOverlay = false;
    QString clipper;
};

// How far from a scrolling view its scroll bar may stand.
constexpr qreal besideView = 8.0;

// Texts drawn at the window's bottom over whatever is there.
const QStringList bottomStrips{"exitDemoModeStrip", "noInternetConnectionStrip", "snackBar"};

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

bool holds(const QRectF &outer, const QRectF &inner)
{
    return inner.left() >= outer.left() - tolerance && inner.top() >= outer.top() - tolerance
        && inner.right() <= outer.right() + tolerance && inner.bottom() <= outer.bottom() + tolerance;
}

bool overlaps(const QRectF &a, const QRectF &b)
{
    return a.adjusted(tolerance, tolerance, -tolerance, -tolerance).intersects(b);
}

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText");
}

// A view the user can drag, or scroll with the wheel, to bring its content into sight.
bool isScroller(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable") && item->property("interactive").toBool();
}

// The zoomable picture: a clipping view whose own drag handler moves the picture inside it.
bool isPannedView(const QQuickItem *item)
{
    if (!item->clip())
        return false;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem *child) {
        return child->objectName() == QLatin1String("imageViewportDrag") && child->isEnabled();
    });
}

// A scroll bar or indicator of the view along the orientation that shows now: part of the content
// in sight, its handle drawn, on the view or in the margin just beside it. A bar that fades out
// until it is touched tells nothing.
bool showsScrolling(const QQuickItem *scroller, Qt::Orientation orientation)
{
    QList<QQuickItem *> candidates = scroller->childItems();
    if (scroller->parentItem())
        candidates += scroller->parentItem()->childItems();
    const QRectF view = sceneRect(scroller);
    return std::any_of(candidates.begin(), candidates.end(), [&](const QQuickItem *bar) {
        if (!bar->inherits("QQuickScrollBar") && !bar->inherits("QQuickScrollIndicator"))
            return false;
        if (bar->property("orientation").toInt() != orientation || !bar->isVisible() || bar->opacity() <= 0.01)
            return false;
        const QQuickItem *handle = bar->property("contentItem").value<QQuickItem *>();
        return bar->property("size").toReal() < 1.0 && handle && handle->isVisible() && handle->opacity() > 0.01
            && handle->width() > 0 && handle->height() > 0
            && sceneRect(bar).intersects(view.adjusted(-besideView, -besideView, besideView, besideView));
    });
}

bool draws(const QQuickItem *item)
{
    if (isText(item))
        return !item->property("text").toString().isEmpty();
    if (item->inherits("QQuickImageBase"))
        return !item->property("source").toUrl().isEmpty();
    if (item->inherits("QQuickRectangle")) {
        const QObject *border = item->property("border").value<QObject *>();
        return item->property("color").value<QColor>().alpha() > 0
            || (border && border->property("width").toReal() > 0);
    }
    return item->inherits("QQuickShaderEffect") || item->inherits("QQuickShaderEffectSource");
}

QString describe(const QQuickItem *item)
{
    QString name = item->objectName();
    if (isText(item))
        name += QStringLiteral(" \"") + item->property("text").toString().left(48) + QLatin1Char('"');
    if (name.isEmpty())
        name = QString::fromLatin1(item->metaObject()->className());
    // The nearest named ancestor says where it is.
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            return name + QStringLiteral(" in ") + up->objectName();
    }
    return name;
}

QString box(const QRectF &rect)
{
    return QStringLiteral("(%1, %2, %3 × %4)")
        .arg(rect.x(), 0, 'f', 0)
        .arg(rect.y(), 0, 'f', 0)
        .arg(rect.width(), 0, 'f', 0)
        .arg(rect.height(), 0, 'f', 0);
}

class Walk
{
public:
    explicit Walk(QQuickWindow *window) : _window(QRectF(0, 0, window->width(), window->height()))
    {
        findStrips(window->contentItem());
        visit(window->contentItem(), {_window, nullptr, {}, false, false, {}});
    }

    QStringList problems;

private:
    void findStrips(QQuickItem *item)
    {
        if (!item->isVisible() || item->opacity() <= 0.01)
            return;
        if (bottomStrips.contains(item->objectName()) && item->width() > 0 && item->height() > 0) {
            _strips.append({item, sceneRect(item)});
            return;
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            findStrips(child);
    }

    bool isStrip(const QQuickItem *item) const
    {
        for (const auto &strip : _strips) {
            if (strip.first == item)
                return true;
        }
        return false;
    }

    void visit(QQuickItem *item, Scope scope)
    {
        if (!item->isVisible() || item->opacity() <= 0.01 || isStrip(item))
            return;
        const QRectF rect = sceneRect(item);
        if (item->inherits("QQuickOverlay"))
            scope.inOverlay = true;

        // A clipping box shows nothing of itself, but what it shows must be in the window.
        if ((draws(item) || item->clip()) && !rect.isEmpty() && !scope.panned)
            checkPlace(item, rect.intersected(scope.shown.isEmpty() ? rect : scope.shown), scope);
        if (draws(item) && scope.scroller && !scope.panned && !rect.isEmpty())
            checkScrollCue(item, rect, scope);
        if (isText(item) && !scope.panned)
            checkText(item, rect, scope);
        if (isPannedView(item))
            scope.panned = true;

        if (isScroller(item)) {
            if (!scope.scroller && !holds(_window, rect))
                problems.append(QStringLiteral("the scrolling view %1 %2 reaches out of the window")
                                    .arg(describe(item), box(rect)));
            scope.scroller = item;
            scope.shown = scope.shown.intersected(rect);
            scope.scrollerView = scope.shown;
        } else if (item->clip()) {
            scope.shown = scope.shown.intersected(rect);
            scope.clipper = describe(item);
        }
        const QList<QQuickItem *> children = item->childItems();
        for (QQuickItem *child : children)
            visit(child, scope);
    }

    void checkPlace(const QQuickItem *item, const QRectF &rect, const Scope &scope)
    {
        if (!scope.scroller) {
            if (!holds(_window, rect))
                problems.append(QStringLiteral("%1 %2 lies outside the window").arg(describe(item), box(rect)));
            return;
        }
        // Inside a scrolling view: its content must reach that far.
        const QQuickItem *content = scope.scroller->property("contentItem").value<QQuickItem *>();
        if (!content)
            return;
        const QRectF inContent = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal contentWidth = qMax(scope.scroller->property("contentWidth").toReal(), scope.scroller->width());
        const qreal contentHeight = qMax(scope.scroller->property("contentHeight").toReal(), scope.scroller->height());
        if (!holds(QRectF(0, 0, contentWidth, contentHeight), inContent))
            problems.append(QStringLiteral("%1 %2 lies beyond what %3 scrolls to")
                                .arg(describe(item), box(inContent), describe(scope.scroller)));
    }

    // Content beyond the edge of a scrolling view, in the direction it scrolls, needs a sign that
    // there is more: one line per view and direction.
    void checkScrollCue(const QQuickItem *item, const QRectF &rect, const Scope &scope)
    {
        const QQuickItem *scroller = scope.scroller;
        const QRectF view = scope.scrollerView;
        const bool scrollsDown = scroller->property("contentHeight").toReal() > scroller->height() + tolerance;
        const bool scrollsAcross = scroller->property("contentWidth").toReal() > scroller->width() + tolerance;
        const bool beyondVertically = rect.top() < view.top() - tolerance || rect.bottom() > view.bottom() + tolerance;
        const bool beyondHorizontally
            = rect.left() < view.left() - tolerance || rect.right() > view.right() + tolerance;
        for (const auto &[beyond, scrolls, orientation] : {std::tuple(beyondVertically, scrollsDown, Qt::Vertical),
                 std::tuple(beyondHorizontally, scrollsAcross, Qt::Horizontal)}) {
            if (!beyond || !scrolls || _reportedCues.contains({scroller, orientation}))
                continue;
            if (showsScrolling(scroller, orientation))
                continue;
            _reportedCues.append({scroller, orientation});
            problems.append(
                QStringLiteral("%1 %2 is %3 the edge of %4, which shows no sign that it scrolls")
                    .arg(describe(item), box(rect),
                        rect.intersects(view) ? QStringLiteral("cut at") : QStringLiteral("past"), describe(scroller)));
        }
    }

    void checkText(const QQuickItem *item, const QRectF &rect, const Scope &scope)
    {
        const QString text = item->property("text").toString();
        if (text.trimmed().isEmpty())
            return;
        // Text.ElideNone is 3; NoWrap and FixedSize are 0.
        const bool elides = item->property("elide").toInt() != 3;
        const bool wraps = item->property("wrapMode").toInt() != 0;
        const bool fits = item->property("fontSizeMode").toInt() != 0;
        const qreal contentWidth = item->property("contentWidth").toReal();
        const qreal contentHeight = item->property("contentHeight").toReal();
        if (!elides) {
            if (!wraps && !fits && item->implicitWidth() > item->width() + tolerance)
                problems.append(QStringLiteral("%1 is %2 wide in a box of %3")
                                    .arg(describe(item))
                                    .arg(item->implicitWidth(), 0, 'f', 0)
                                    .arg(item->width(), 0, 'f', 0));
            else if (contentWidth > item->width() + tolerance)
                problems.append(QStringLiteral("%1 still takes %2 of its box of %3")
                                    .arg(describe(item))
                                    .arg(contentWidth, 0, 'f', 0)
                                    .arg(item->width(), 0, 'f', 0));
            if (item->property("truncated").toBool())
                problems.append(QStringLiteral("%1 loses lines without an ellipsis").arg(describe(item)));
            if (wraps && contentHeight > item->height() + 2 * tolerance)
                problems.append(QStringLiteral("%1 wraps to %2 in a box %3 high")
                                    .arg(describe(item))
                                    .arg(contentHeight, 0, 'f', 0)
                                    .arg(item->height(), 0, 'f', 0));
        }
        if (!scope.scroller && !holds(scope.shown, rect) && holds(_window, rect))
            problems.append(QStringLiteral("%1 %2 is cut by %3").arg(describe(item), box(rect), scope.clipper));
        checkStrips(item, rect, scope);
        checkOtherTexts(item, rect, scope);
    }

    // Two texts of the page drawn over one another are read as neither. A popup's texts lie over
    // the page on purpose.
    void checkOtherTexts(const QQuickItem *item, const QRectF &rect, const Scope &scope)
    {
        if (scope.inOverlay)
            return;
        const QRectF drawn = inkOf(item, rect).intersected(scope.shown);
        if (drawn.isEmpty())
            return;
        for (const auto &[other, otherDrawn] : std::as_const(_texts)) {
            if (overlaps(drawn, otherDrawn))
                problems.append(QStringLiteral("%1 %2 and %3 %4 are drawn over one another")
                                    .arg(describe(other), box(otherDrawn), describe(item), box(drawn)));
        }
        _texts.append({item, drawn});
    }

    // Where a text's lines are drawn inside its box, by its alignment.
    static QRectF inkOf(const QQuickItem *item, const QRectF &rect)
    {
        const qreal width = qMin(item->property("contentWidth").toReal(), rect.width());
        const qreal height = qMin(item->property("contentHeight").toReal(), rect.height());
        const int horizontal = item->property("effectiveHorizontalAlignment").toInt();
        const int vertical = item->property("verticalAlignment").toInt();
        const qreal x = horizontal & Qt::AlignRight ? rect.right() - width
            : horizontal & Qt::AlignHCenter         ? rect.center().x() - width / 2
                                                    : rect.left();
        const qreal y = vertical & Qt::AlignBottom ? rect.bottom() - height
            : vertical & Qt::AlignVCenter          ? rect.center().y() - height / 2
                                                   : rect.top();
        return QRectF(x, y, width, height);
    }

    // A text is under a strip when no scrolling brings it above the strip: every scrolling view
    // around it at its far end (a row that scrolls sideways inside a page that scrolls down).
    void checkStrips(const QQuickItem *item, QRectF rect, const Scope &scope)
    {
        if (scope.inOverlay)
            return;
        for (const QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
            if (!isScroller(view))
                continue;
            const qreal contentHeight = view->property("contentHeight").toReal();
            const qreal contentY = view->property("contentY").toReal();
            const qreal furthest = qMax(0.0, contentHeight - view->height());
            rect.translate(0, -(furthest - contentY));
        }
        for (const auto &strip : std::as_const(_strips)) {
            if (overlaps(rect, strip.second))
                problems.append(
                    QStringLiteral("%1 %2 lies under %3").arg(describe(item), box(rect), strip.first->objectName()));
        }
    }

    QRectF _window;
    QList<QPair<const QQuickItem *, QRectF>> _strips;
    QList<QPair<const QQuickItem *, Qt::Orientation>> _reportedCues;
    QList<QPair<const QQuickItem *, QRectF>> _texts;
};
} // namespace

QStringList LayoutCheck::problems(QQuickWindow *window)
{
    return Walk(window).problems;
}
