#include "ChildWindowSurface.h"

#include <QExposeEvent>
#include <QPainter>
#include <QResizeEvent>

class ChildWindowSurface::PictureWindow : public QWindow
{
public:
    explicit PictureWindow(QWindow *parent) : QWindow(parent), _store(this)
    {
        setSurfaceType(QSurface::RasterSurface);
        setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    }

    void showPicture(const QImage &picture, const QPoint &origin)
    {
        _picture = picture;
        _origin = origin;
        paint();
    }

protected:
    void exposeEvent(QExposeEvent *) override { paint(); }
    void resizeEvent(QResizeEvent *event) override { _store.resize(event->size()); }

private:
    void paint()
    {
        if (!isExposed())
            return;
        const QRect area(QPoint(0, 0), size());
        _store.beginPaint(area);
        QPaintDevice *device = _store.paintDevice();
        if (!device) {
            _store.endPaint();
            return;
        }
        QPainter painter(device);
        // The picture is opaque: copied, not blended.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // The picture and its origin are in the screen's pixels, the painter works in the
        // window's scaled ones: one picture pixel lands on one screen pixel at any scale.
        const qreal ratio = devicePixelRatio();
        const QRectF pictureArea(QPointF(_origin) / ratio, QSizeF(_picture.size()) / ratio);
        const QRegion uncovered = QRegion(area) - pictureArea.toAlignedRect();
        for (const QRect &rect : uncovered)
            painter.fillRect(rect, Qt::black);
        if (!_picture.isNull())
            painter.drawImage(pictureArea, _picture);
        painter.end();
        _store.endPaint();
        _store.flush(area);
    }

    QBackingStore _store;
    QImage _picture;
    QPoint _origin;
};

ChildWindowSurface::ChildWindowSurface(QWindow *parent) : _window(new PictureWindow(parent)) { }

ChildWindowSurface::~ChildWindowSurface()
{
    delete _window.data();
}

void ChildWindowSurface::setArea(const QRect &area)
{
    if (_window && _window->geometry() != area)
        _window->setGeometry(area);
}

void ChildWindowSurface::setVisible(bool visible)
{
    if (_window && _window->isVisible() != visible)
        _window->setVisible(visible);
}

void ChildWindowSurface::present(const QImage &picture, const QPoint &origin)
{
    if (_window)
        _window->showPicture(picture, origin);
}
