/*
 * Keeps one matrix for the picture and changes it by pinch, drag and double tap. Pinch and drag
 * multiply a step onto the current matrix, limit it with clamped() and store it through
 * setTransformation(), which announces it and derives the pan flag from the scale. Presses go
 * through _taps, which tells double taps from single ones, and the double-tap animation feeds its
 * steps into the same setter. gestureStart() comes before the pinch or drag steps and gestureEnd()
 * after them.
 */
#include "views/TeachersMic/TeacherMicZoom.h"

#include "utilities/AppLog.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QStyleHints>
#include <QVariantAnimation>
#include <QVector3D>

#include <algorithm>

namespace {
// Blending element by element is enough because the matrices used here hold only scale and
// translation; with a rotation the steps in between would be distorted.
QMatrix4x4 interpolated(const QMatrix4x4 &from, const QMatrix4x4 &to, qreal t)
{
    QMatrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result(row, column) = float(from(row, column) + (to(row, column) - from(row, column)) * t);
    }
    return result;
}

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// A finger lands less precisely than a mouse: the wider of the platform's two distances.
qreal doubleTapDistance()
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    return qMax(hints->mouseDoubleClickDistance(), hints->touchDoubleTapDistance());
}
} // namespace

TeacherMicZoom::TeacherMicZoom(QObject *parent)
    : QObject(parent), _animationController(new QVariantAnimation(this)),
      _taps(QGuiApplication::styleHints()->mouseDoubleClickInterval(), doubleTapDistance())
{
    // Presses and taps are timed by this one clock, and elapsed() is undefined on a timer that was
    // never started.
    _clock.start();
    _animationController->setDuration(animationMs);
    _animationController->setStartValue(0.0);
    _animationController->setEndValue(1.0);
    _animationController->setEasingCurve(easeOut());
    connect(_animationController, &QVariantAnimation::valueChanged, this, [this](const QVariant &progress) {
        setTransformation(interpolated(_animationFrom, _animationTo, progress.toReal()));
    });
}

// Takes the longest of the three axis columns; the translation column is left out. Pinch and
// double tap leave the z axis at 1, so the result does not drop below 1 for the matrices made
// here.
qreal TeacherMicZoom::scaleOf(const QMatrix4x4 &matrix)
{
    qreal largest = 0;
    for (int axis = 0; axis < 3; ++axis)
        largest = std::max<qreal>(largest, QVector3D(matrix(0, axis), matrix(1, axis), matrix(2, axis)).length());
    return largest;
}

void TeacherMicZoom::setViewportSize(const QSizeF &size)
{
    if (_viewportSize == size)
        return;
    _viewportSize = size;
    emit viewportSizeChanged();
}

void TeacherMicZoom::setTransformation(const QMatrix4x4 &matrix)
{
    if (matrix == _transformation)
        return;
    _transformation = matrix;
    emit transformationChanged();
    // The transformation's listener.
    setIsPanEnabled(scale() > 1);
    AppLog::print(QStringLiteral("Current Scale: %1").arg(scale()));
}

void TeacherMicZoom::setIsPanEnabled(bool enabled)
{
    if (_isPanEnabled == enabled)
        return;
    _isPanEnabled = enabled;
    emit isPanEnabledChanged();
}

QMatrix4x4 TeacherMicZoom::clamped(QMatrix4x4 matrix) const
{
    const qreal s = scaleOf(matrix);
    // With a width of 400 and scale 2 the lower limit is 400 - 800 = -400, so x may lie from -400
    // to 0; at scale 1 it is pinned to 0. The min with 0 keeps the lower limit from passing the
    // upper one, which std::clamp requires.
    const qreal minX = std::min<qreal>(0, _viewportSize.width() - s * _viewportSize.width());
    const qreal minY = std::min<qreal>(0, _viewportSize.height() - s * _viewportSize.height());
    matrix(0, 3) = float(std::clamp<qreal>(matrix(0, 3), minX, 0));
    matrix(1, 3) = float(std::clamp<qreal>(matrix(1, 3), minY, 0));
    return matrix;
}

void TeacherMicZoom::gestureStart()
{
    // A running animation would overwrite the gesture's matrix at its next step.
    _animationController->stop();
    if (scale() > 1)
        setIsPanEnabled(true);
}

void TeacherMicZoom::gestureScale(qreal factor, const QPointF &focalPoint)
{
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!(factor > 0))
        return;
    const qreal current = scale();
    // The limit applies to the resulting scale, not to the factor: at scale 3 a factor of 2 aims
    // for 6, is held at 4, and 4 / 3 is applied.
    const qreal target = std::clamp(current * factor, minScale(), maxScale());
    const qreal applied = current > 0 ? target / current : 1;
    // Scaling around the focal point keeps the point under the fingers where it is.
    QMatrix4x4 around;
    around.translate(float(focalPoint.x()), float(focalPoint.y()));
    around.scale(float(applied), float(applied), 1);
    around.translate(float(-focalPoint.x()), float(-focalPoint.y()));
    // The step stands on the left, so it acts after the current matrix and the focal point counts
    // in viewport coordinates.
    setTransformation(clamped(around * _transformation));
}

void TeacherMicZoom::gesturePan(const QPointF &delta)
{
    if (!_isPanEnabled)
        return;
    QMatrix4x4 moved;
    moved.translate(float(delta.x()), float(delta.y()));
    setTransformation(clamped(moved * _transformation));
}

void TeacherMicZoom::gestureEnd()
{
    // Restores the exact identity, which doubleTap() tests to choose between zooming in and going
    // back.
    if (scale() <= 1) {
        setTransformation(QMatrix4x4());
        setIsPanEnabled(false);
    }
}

void TeacherMicZoom::pressed(const QPointF &position)
{
    if (_taps.press(position, _clock.elapsed()))
        doubleTapDown(position);
    else
        tapDown(position);
}

void TeacherMicZoom::tapped()
{
    if (_taps.tapped(_clock.elapsed()))
        doubleTap();
}

void TeacherMicZoom::doubleTap()
{
    if (scale() > 1)
        setIsPanEnabled(true);
    const QPointF p = _tapDetails.value_or(QPointF(0, 0));
    const qreal s = scale() > 1 ? 1 : 2;
    QMatrix4x4 target;
    // Shifting by -p * (s - 1) keeps the tapped point in place: for x = 100 and s = 2 the shift is
    // -100, and 100 * 2 - 100 is 100 again.
    target.translate(float(-p.x() * (s - 1)), float(-p.y() * (s - 1)));
    target.scale(float(s), float(s), 1);
    // Zooming in starts only from the identity; from any other matrix, even one halfway through an
    // animation, the target is the whole picture.
    if (!_transformation.isIdentity())
        target = QMatrix4x4();
    _animationController->stop();
    // Starts from the matrix now shown, so interrupting an animation causes no jump.
    _animationFrom = _transformation;
    _animationTo = target;
    _animationController->start();
}
