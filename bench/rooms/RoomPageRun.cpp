/*
 * Two window signals drive the timing: before synchronizing, the code notes whether the filled
 * list goes into the coming frame, and at the swap it takes the time and moves the list on. run()
 * pumps events until the swap handler sets _done. The shared state has no lock, so the signals
 * must come on run()'s thread.
 */
#include "RoomPageRun.h"

#include "support/FakeCloud.h"
#include "support/QmlHarness.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
const QString roomsPath = QStringLiteral("/WendroWebApi/api/getUserDeviceDetailsV2");
}

RoomPageRun::RoomPageRun(FakeCloud &cloud, QmlHarness &harness, qreal scrollStep)
    : _harness(harness), _scrollStep(scrollStep)
{
    _clock.start();
    // The first rooms request sets the start, in microseconds; a repeated one must not move it.
    connect(&cloud, &FakeCloud::requestReceived, this, [this](const QString &path) {
        if (path == roomsPath && _answeredAt < 0)
            _answeredAt = _clock.nsecsElapsed() / 1000;
    });
    QQuickWindow *window = harness.window();
    connect(window, &QQuickWindow::beforeSynchronizing, this, &RoomPageRun::beforeSynchronizing, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &RoomPageRun::frameSwapped, Qt::DirectConnection);
}

bool RoomPageRun::run(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!_done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // A time-out in mid-scroll also gives false, though firstFrameMs is set by then.
    return _done && _figures.firstFrameMs >= 0;
}

void RoomPageRun::beforeSynchronizing()
{
    if (!_list)
        _list = _harness.find(QStringLiteral("roomList"));
    // Rows are made in the polish step before this: the frame shows them once the list has any.
    _listInFrame = _list && _list->isVisible() && _list->property("count").toInt() > 0;
}

void RoomPageRun::frameSwapped()
{
    const qint64 now = _clock.nsecsElapsed() / 1000;
    if (_done)
        return;
    if (!_scrolling) {
        if (!_listInFrame || _answeredAt < 0)
            return;
        _figures.firstFrameMs = double(now - _answeredAt) / 1000.0;
        _scrolling = true;
    } else {
        _figures.scrollFrameMs.append(double(now - _lastFrameAt) / 1000.0);
    }
    _lastFrameAt = now;
    // The next position: the list asks for the frame that shows it. At the end nothing moves.
    const qreal before = _list->property("contentY").toReal();
    if (!_list->property("atYEnd").toBool())
        _list->setProperty("contentY", before + _scrollStep);
    // Read back, not assumed: a move from 400 to 440 goes on, staying at 400 ends the run. A list
    // that fits the window ends at its first frame, without scroll figures.
    _done = !(_list->property("contentY").toReal() > before);
}
