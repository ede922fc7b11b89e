#pragma once

#include "views/TeachersMic/DoubleTapSequence.h"

#include <QElapsedTimer>
#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QVariantAnimation;

// The zoom and pan of the labelled microphone picture on a phone: a transformation of the
// picture's column inside its viewport, between 1 and 4 times, panned only while zoomed in and
// never beyond the content's edges. A double tap zooms to twice the size around the tapped point
// and back to the whole picture, animated over 300 ms. It lives as long as the page: every
// opening starts unzoomed.
class TeacherMicZoom : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QMatrix4x4 transformation READ transformation NOTIFY transformationChanged)
    Q_PROPERTY(qreal scale READ scale NOTIFY transformationChanged)
    Q_PROPERTY(bool isPanEnabled READ isPanEnabled NOTIFY isPanEnabledChanged)
    Q_PROPERTY(qreal minScale READ minScale CONSTANT)
    Q_PROPERTY(qreal maxScale READ maxScale CONSTANT)
    // The size of the viewport (and of the content at scale 1).
    Q_PROPERTY(QSizeF viewportSize READ viewportSize WRITE setViewportSize NOTIFY viewportSizeChanged)

public:
    static constexpr int animationMs = 300;

    explicit TeacherMicZoom(QObject *parent = nullptr);

    QMatrix4x4 transformation() const { return _transformation; }
    // The largest scale factor on any axis.
    qreal scale() const { return scaleOf(_transformation); }
    bool isPanEnabled() const { return _isPanEnabled; }
    qreal minScale() const { return 1.0; }
    qreal maxScale() const { return 4.0; }
    QSizeF viewportSize() const { return _viewportSize; }
    void setViewportSize(const QSizeF &size);

    // Gestures of the viewer: a pinch scales by a factor around a point of the viewport, a drag
    // pans; both are clamped.
    Q_INVOKABLE void gestureStart();
    Q_INVOKABLE void gestureScale(qreal factor, const QPointF &focalPoint);
    Q_INVOKABLE void gesturePan(const QPointF &delta);
    Q_INVOKABLE void gestureEnd();

    Q_INVOKABLE void tapDown(const QPointF &position) { _tapDetails = position; }
    Q_INVOKABLE void doubleTapDown(const QPointF &position) { _tapDetails = position; }
    Q_INVOKABLE void doubleTap();

    // The viewer's presses as they come: a press (tap down, or double-tap down when it is the
    // second of a double tap), its release as a tap, or its end without one. The second tap of
    // a double tap runs doubleTap, however long either press was held.
    Q_INVOKABLE void pressed(const QPointF &position);
    Q_INVOKABLE void tapped();
    Q_INVOKABLE void pressCancelled() { _taps.cancelled(); }

    static qreal scaleOf(const QMatrix4x4 &matrix);

signals:
    void transformationChanged();
    void isPanEnabledChanged();
    void viewportSizeChanged();

private:
    void setTransformation(const QMatrix4x4 &matrix);
    void setIsPanEnabled(bool enabled);
    // The translation limited so the content covers the viewport.
    QMatrix4x4 clamped(QMatrix4x4 matrix) const;

    QMatrix4x4 _transformation;
    std::optional<QPointF> _tapDetails;
    QVariantAnimation *_animationController;
    QMatrix4x4 _animationFrom;
    QMatrix4x4 _animationTo;
    bool _isPanEnabled = false;
    QSizeF _viewportSize;
    DoubleTapSequence _taps;
    QElapsedTimer _clock;
};
