#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Pictures the program paints for the scene, so that the scene draws them as it draws any
// picture: icons of the resources drawn in one colour, and rounded boxes. An effect item would
// tint each icon on every frame, with a shader and an off-screen pass of its own, and rounded
// rectangles and pictures of other kinds each need a pipeline of their own; a software renderer
// compiles every such pipeline before the first frame that uses it. A colour's alpha is the
// picture's opacity, so that pictures at several opacities need no other variant either.
class PaintedPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Gives the engine that asks for the singleton the provider of the painted pictures.
    static PaintedPictures *create(QQmlEngine *engine, QJSEngine *);

    // The picture of the resources at `source` ("qrc:/…") in `color`; an empty address for no
    // picture or one from elsewhere.
    Q_INVOKABLE static QUrl tinted(const QUrl &source, const QColor &color);
    // A box with rounded corners of `radius`, filled with `fill`, its border of `borderWidth`
    // inside it, as a Rectangle draws one; painted at the size the image asks for.
    Q_INVOKABLE static QUrl box(qreal radius, const QColor &fill, const QColor &border, qreal borderWidth);
    // The picture of the resources at `source` covering the size the image asks for (cropped
    // about its centre, as Image.PreserveAspectCrop shows it), its corners rounded by `radius`;
    // an empty address for a picture from elsewhere.
    Q_INVOKABLE static QUrl rounded(const QUrl &source, qreal radius);
    // A soft glow in `color`, as RectangularGlow draws one around a box of `cornerRadius` minus
    // `glowRadius`: the image's size is the box grown by `glowRadius` on every side; `spread`
    // (0 to 1) is the part of the fall-off that stays at full strength.
    Q_INVOKABLE static QUrl glow(qreal cornerRadius, const QColor &color, qreal glowRadius, qreal spread);

    // The picture that `id` (the path of an address above, without its leading "/") names, at
    // `requested`: a tinted picture fitted into it with its proportions kept (at its own size
    // where `requested` is empty), a box, a rounded picture or a glow at that size. Null when the
    // picture cannot be made.
    static QImage render(const QString &id, const QSize &requested);

private:
    PaintedPictures() = default;
};
