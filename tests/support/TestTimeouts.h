#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include <algorithm>
#include <utility>

// The one time-out scale of the whole suite. Every wait in a test is for a state; its deadline is
// written as what a quiet machine needs, and is stretched here by the build's scale (larger under
// the sanitizers, larger again on a CI runner: VELORAN_TEST_TIMEOUT_SCALE at configure time). The
// same scale stretches CTest's time-out of each suite.
//
// A check of the product's own timing (a poll period, a watchdog, a pulled cable seen within its
// window) is not a wait: it measures against the product's clock or the peer's receive times and
// keeps the window the product promises, unscaled.
namespace TestTimeouts {
double scale();
// A quiet machine's deadline stretched by the scale.
int scaled(int milliseconds);

// Runs the event loop until the predicate holds or the scaled deadline (Qt's 5 s by default) has
// passed.
template <typename Predicate> [[nodiscard]] bool waitFor(Predicate &&predicate, int milliseconds = 5000)
{
    return QTest::qWaitFor(std::forward<Predicate>(predicate), scaled(milliseconds));
}

// "Nothing more happens": runs the event loop for a window of the product's own time (unscaled,
// like any check of its timing) and looks at the check after every few milliseconds of it and at
// its end. False at the first look at which the check does not hold; the state is then as that
// look saw it. A window proves silence only for as long as it lasts, so it is as long as the
// product needs to act, never a deadline to be stretched.
template <typename Check> [[nodiscard]] bool expectQuiet(int milliseconds, Check &&holds)
{
    const QDeadlineTimer window(milliseconds, Qt::PreciseTimer);
    while (holds()) {
        if (window.hasExpired())
            return true;
        QTest::qWait(int(std::min<qint64>(10, window.remainingTime())));
    }
    return false;
}
} // namespace TestTimeouts

// QTRY_* with the suite's scale: the default deadline is Qt's 5 s, stretched.
#define TRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, TestTimeouts::scaled(5000))
#define TRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, TestTimeouts::scaled(5000))
#define TRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestTimeouts::scaled(5000))
#define TRY_VERIFY_WITHIN(expr, milliseconds) QTRY_VERIFY_WITH_TIMEOUT(expr, TestTimeouts::scaled(milliseconds))
#define TRY_VERIFY2_WITHIN(expr, message, milliseconds)                                                                \
    QTRY_VERIFY2_WITH_TIMEOUT(expr, message, TestTimeouts::scaled(milliseconds))
#define TRY_COMPARE_WITHIN(expr, expected, milliseconds)                                                               \
    QTRY_COMPARE_WITH_TIMEOUT(expr, expected, TestTimeouts::scaled(milliseconds))

// The check holds from now to the end of the window (TestTimeouts::expectQuiet); where it stops
// holding, the test fails there with Qt Test's own message for it.
#define QUIET_VERIFY(expr, milliseconds)                                                                               \
    do {                                                                                                               \
        if (!TestTimeouts::expectQuiet(milliseconds, [&] { return bool(expr); })) {                                    \
            QVERIFY(expr);                                                                                             \
            QFAIL("changed within the quiet window: " #expr);                                                          \
        }                                                                                                              \
    } while (false)
#define QUIET_VERIFY2(expr, message, milliseconds)                                                                     \
    do {                                                                                                               \
        if (!TestTimeouts::expectQuiet(milliseconds, [&] { return bool(expr); })) {                                    \
            QVERIFY2(expr, message);                                                                                   \
            QFAIL("changed within the quiet window: " #expr);                                                          \
        }                                                                                                              \
    } while (false)
#define QUIET_COMPARE(actual, expected, milliseconds)                                                                  \
    do {                                                                                                               \
        if (!TestTimeouts::expectQuiet(milliseconds, [&] { return (actual) == (expected); })) {                        \
            QCOMPARE(actual, expected);                                                                                \
            QFAIL("changed within the quiet window: " #actual);                                                        \
        }                                                                                                              \
    } while (false)
