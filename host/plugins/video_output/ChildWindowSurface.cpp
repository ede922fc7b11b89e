#include "ChildWindowSurface.h"

#include <QExposeEvent>
#include <QPainter>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformwindow.h>

// Placed and painted in device pixels through the window system's own window and backing store:
// QWindow and QBackingStore take scaled coordinates, whose whole values miss a pixel in four at
// a scale of 1.25 and one in three at 1.5, so the picture would sit a pixel off the scene's frame.
class ChildWindowSurface::PictureWindow : public QWindow
{
public:
    explicit PictureWindow(QWindow *parent) : QWindow(parent), _store(this)
    {
        setSurfaceType(QSurface::RasterSurface);
        setFlags(Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    }

    void setPixels(const QRect &pixels)
    {
        _pixels = pixels;
        if (!handle()) {
            // Made there, as near as scaled coordinates go; placed to the pixel once it exists.
            const qreal ratio = devicePixelRatio();
            setGeometry(QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio).toRect());
            return;
        }
        place();
    }

    void showOnScreen(bool visible)
    {
        if (visible) {
            create();
            place();
        }
        setVisible(visible);
    }

    void showPicture(const QImage &picture, const QPoint &origin)
    {
        _picture = picture;
        _origin = origin;
        paint();
    }

protected:
    void exposeEvent(QExposeEvent *) override
    {
        // Qt places a window anew from its scaled geometry when it changes screens.
        place();
        paint();
    }

private:
    void place()
    {
        if (handle() && !_pixels.isEmpty() && handle()->geometry() != _pixels)
            handle()->setGeometry(_pixels);
    }

    void paint()
    {
        QPlatformBackingStore *store = _store.handle();
        if (!isExposed() || !store || _pixels.isEmpty())
            return;
        const QRect area(QPoint(0, 0), _pixels.size());
        if (_storeSize != area.size()) {
            store->resize(area.size(), QRegion());
            _storeSize = area.size();
        }
        store->beginPaint(area);
        QPaintDevice *device = store->paintDevice();
        if (device) {
            QPainter painter(device);
            // The picture is opaque: copied, not blended; one picture pixel to one screen pixel.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            const QRegion uncovered = QRegion(area) - QRect(_origin, _picture.size());
            for (const QRect &rect : uncovered)
                painter.fillRect(rect, Qt::black);
            if (!_picture.isNull())
                painter.drawImage(_origin, _picture);
        }
        store->endPaint();
        if (device)
            store->flush(this, QRegion(area), QPoint());
    }

    QBackingStore _store;
    QRect _pixels;
    QSize _storeSize;
    QImage _picture;
    QPoint _origin;
};

ChildWindowSurface::ChildWindowSurface(QWindow *parent) : _window(new PictureWindow(parent)) { }

ChildWindowSurface::~ChildWindowSurface()
{
    delete _window.data();
}

void ChildWindowSurface::setArea(const QRect &pixels)
{
    if (_window)
        _window->setPixels(pixels);
}

void ChildWindowSurface::setVisible(bool visible)
{
    if (_window && _window->isVisible() != visible)
        _window->showOnScreen(visible);
}

void ChildWindowSurface::present(const QImage &picture, const QPoint &origin)
{
    if (_window)
        _window->showPicture(picture, origin);
}
