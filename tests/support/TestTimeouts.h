#pragma once

#include <QTest>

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
