#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>

class FakeCloud;
class QmlHarness;
class QQuickItem;

// One opening of the room page: the page is loaded, asks the fake cloud for the rooms, and
// the run times, on the clock of the window's frames,
// - from the moment the cloud takes the rooms request (its answer goes out at once) to the
//   end of the first frame that shows the list with its rows, and
// - every frame while the list is scrolled from top to bottom, a fixed distance per frame, each
//   frame asked for as soon as the previous one is on screen.
class RoomPageRun : public QObject
{
    Q_OBJECT

public:
    struct Figures
    {
        double firstFrameMs = -1;
        QList<double> scrollFrameMs;
    };

    RoomPageRun(FakeCloud &cloud, QmlHarness &harness, qreal scrollStep);

    // False when the list did not show within the time-out.
    bool run(int timeoutMs);
    const Figures &figures() const { return _figures; }

private:
    void beforeSynchronizing();
    void frameSwapped();

    QmlHarness &_harness;
    qreal _scrollStep;
    QPointer<QQuickItem> _list;
    QElapsedTimer _clock;
    qint64 _answeredAt = -1;
    qint64 _lastFrameAt = -1;
    bool _listInFrame = false;
    bool _scrolling = false;
    bool _done = false;
    Figures _figures;
};
