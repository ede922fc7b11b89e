// Which pointer events reach a window after what lies under the pointer changed: the rest of the
// click sequence that changed it goes to nothing, whatever comes after a pause or elsewhere
// reaches the window.

#include "routes/ClickThroughGuard.h"
#include "support/TestEnvironment.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTouchEvent>
#include <QtTest>

#include <memory>

namespace {
// What a step does. ViewChange is not an event: the test answers it by calling viewChanged() on
// the guard, and the others become a mouse or touch event in eventFor().
enum class Kind {
    ViewChange,
    Press,
    DoubleClick,
    Move,
    Release,
    RightPress,
    RightRelease,
    TouchBegin,
    TouchUpdate,
    TouchEnd
};

// One step of a row together with its expected outcome.
struct Step
{
    Kind kind;
    // Becomes the event's timestamp. The test does not wait in real time, so pauses of seconds
    // cost nothing.
    int atMs = 0;
    // Distance from the first press, to the right.
    int dx = 0;
    // Has no effect for a ViewChange, which is not sent through the filter.
    bool reaches = true;
};

using Steps = QList<Step>;

// Carries no time of its own; only its place between the other steps matters.
Step view()
{
    return {Kind::ViewChange};
}
Step reaching(Kind kind, int atMs, int dx = 0)
{
    return {kind, atMs, dx, true};
}
Step swallowed(Kind kind, int atMs, int dx = 0)
{
    return {kind, atMs, dx, false};
}

const QPointF origin(100, 100);

// Builds the event for a step, or returns null for a ViewChange. Touch events keep the pointer to
// the given device, so it has to outlive them.
std::unique_ptr<QEvent> eventFor(const Step &step, const QPointingDevice *touchScreen)
{
    const QPointF at = origin + QPointF(step.dx, 0);
    const auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
        auto made = std::make_unique<QMouseEvent>(type, at, at, button, buttons, Qt::NoModifier);
        // Without this the event would keep a timestamp of 0, and all steps would seem to happen
        // at once.
        made->setTimestamp(step.atMs);
        return made;
    };
    const auto touch = [&](QEvent::Type type, QEventPoint::State state) {
        auto made = std::make_unique<QTouchEvent>(
            type, touchScreen, Qt::NoModifier, QList<QEventPoint>{QEventPoint(1, state, at, at)});
        made->setTimestamp(step.atMs);
        return made;
    };
    switch (step.kind) {
    case Kind::Press:
        return mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    case Kind::DoubleClick:
        return mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
    case Kind::Move:
        // As in Qt's own events, a move names no button as its cause but lists the left one as
        // held.
        return mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    case Kind::Release:
        // The button list holds what is still down afterwards, so the released button is no longer
        // in it.
        return mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    case Kind::RightPress:
        return mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton);
    case Kind::RightRelease:
        return mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton);
    case Kind::TouchBegin:
        return touch(QEvent::TouchBegin, QEventPoint::Pressed);
    case Kind::TouchUpdate:
        return touch(QEvent::TouchUpdate, QEventPoint::Updated);
    case Kind::TouchEnd:
        return touch(QEvent::TouchEnd, QEventPoint::Released);
    case Kind::ViewChange:
        break;
    }
    return {};
}
} // namespace

// Lets QTest::addColumn and QFETCH carry a list of steps.
Q_DECLARE_METATYPE(Steps)

class TestClickThroughGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }

    void restOfTheSequenceGoesToNothing_data();
    void restOfTheSequenceGoesToNothing();
};

void TestClickThroughGuard::restOfTheSequenceGoesToNothing_data()
{
    // The limits come from the running platform, so the boundary rows hold for its settings and
    // not for fixed numbers.
    const QStyleHints *hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    const int distance = hints->mouseDoubleClickDistance();
    const int touchDistance = hints->touchDoubleTapDistance();
    QTest::addColumn<Steps>("steps");

    // Qt reports a second click as a press and a double click at the same moment. Both are
    // swallowed, and so are the move and release that belong to them.
    QTest::newRow("double click, the first click changed the view")
        << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10), view(), swallowed(Kind::Press, 120),
               swallowed(Kind::DoubleClick, 120), swallowed(Kind::Move, 125), swallowed(Kind::Release, 130)};
    // Each swallowed press extends the sequence, as the gap is measured from the latest press and
    // not from the first. With an interval of 400 ms the press at 699 is 399 after the one at 300
    // and is swallowed; the one at 1500 comes 801 later and reaches. It starts a new sequence
    // without a view change, so 1600 reaches as well.
    QTest::newRow("more clicks in the rhythm, then a pause")
        << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10), view(), swallowed(Kind::Press, 150),
               swallowed(Kind::Release, 160), swallowed(Kind::Press, 300), swallowed(Kind::Release, 310),
               swallowed(Kind::Press, 300 + interval - 1), swallowed(Kind::Release, 300 + interval),
               reaching(Kind::Press, 1500), reaching(Kind::Release, 1510), reaching(Kind::Press, 1600)};
    QTest::newRow("just within the double-click interval")
        << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10), view(), swallowed(Kind::Press, interval - 1)};
    // The interval itself is already a pause: with 400 ms, a press at 399 is swallowed and one at
    // 400 reaches.
    QTest::newRow("at the double-click interval") << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10),
        view(), reaching(Kind::Press, interval), reaching(Kind::Release, interval + 10)};
    QTest::newRow("at the double-click distance")
        << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10), view(), swallowed(Kind::Press, 120, distance)};
    // The distance, unlike the interval, is inclusive: a press exactly that far away is still
    // swallowed, and one pixel more lets it through.
    QTest::newRow("just beyond the double-click distance")
        << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10), view(),
               reaching(Kind::Press, 120, distance + 1), reaching(Kind::Release, 130, distance + 1)};
    // Close in time and at the same place, but a right press does not continue a sequence of left
    // clicks.
    QTest::newRow("another button") << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10), view(),
        reaching(Kind::RightPress, 120), reaching(Kind::RightRelease, 130)};
    // The window already got this press, so it must also get the release, or it would be left with
    // a button held down. Only the next press, at 150, is cut off.
    QTest::newRow("the press down while the view changes keeps its moves and release")
        << Steps{reaching(Kind::Press, 0), view(), reaching(Kind::Move, 50), reaching(Kind::Release, 60),
               swallowed(Kind::Press, 150), swallowed(Kind::Release, 160)};
    // There is no click sequence yet for the change to cut off, so even a double click goes
    // through.
    QTest::newRow("a view change before the first press")
        << Steps{view(), reaching(Kind::Press, 0), reaching(Kind::Release, 10), reaching(Kind::Press, 120),
               reaching(Kind::DoubleClick, 120), reaching(Kind::Release, 130)};
    // The first change is spent once the press at 2000 starts a new sequence. The second change
    // then applies to that sequence, so 2100 is swallowed.
    QTest::newRow("a view change after a press that came after a pause")
        << Steps{reaching(Kind::Press, 0), reaching(Kind::Release, 10), view(), reaching(Kind::Press, 2000),
               reaching(Kind::Release, 2010), view(), swallowed(Kind::Press, 2100), swallowed(Kind::Release, 2110)};
    // Touch has its own distance limit. The mouse press at 200 is only 80 ms after the swallowed
    // touch but reaches, because it does not continue the touch sequence.
    QTest::newRow("touch") << Steps{reaching(Kind::TouchBegin, 0), reaching(Kind::TouchEnd, 10), view(),
        swallowed(Kind::TouchBegin, 120, touchDistance), swallowed(Kind::TouchUpdate, 125),
        swallowed(Kind::TouchEnd, 130), reaching(Kind::Press, 200), reaching(Kind::Release, 210)};
}

// Plays a row's steps in order by calling the guard's filter directly, so the result does not
// depend on event delivery or on the window being shown.
void TestClickThroughGuard::restOfTheSequenceGoesToNothing()
{
    QFETCH(Steps, steps);
    // A window of its own: the guard keeps each window's sequence.
    QQuickWindow window;
    std::unique_ptr<QPointingDevice> touchScreen(
        new QPointingDevice(QStringLiteral("touch screen"), 1, QInputDevice::DeviceType::TouchScreen,
            QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 1, 0));
    ClickThroughGuard *guard = ClickThroughGuard::instance();
    guard->watch(&window);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        if (step.kind == Kind::ViewChange) {
            guard->viewChanged(&window);
            continue;
        }
        const std::unique_ptr<QEvent> event = eventFor(step, touchScreen.get());
        QVERIFY(event);
        // An event filter returns true to stop an event, so false means that the window would get
        // it.
        const bool reached = !guard->eventFilter(&window, event.get());
        // The message names what happened, which is the opposite of what the step expected.
        QVERIFY2(reached == step.reaches,
            qPrintable(QStringLiteral("step %1 (at %2 ms) %3")
                           .arg(i)
                           .arg(step.atMs)
                           .arg(step.reaches ? "went to nothing" : "reached the window")));
    }
}

// The window and the style hints need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestClickThroughGuard)
#include "tst_click_through_guard.moc"
