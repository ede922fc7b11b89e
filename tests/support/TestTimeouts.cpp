/*
 * Multiplies deadlines by the build's scale: 5000 at 1.5 gives 7500.
 */
#include "TestTimeouts.h"

#include <cmath>

namespace TestTimeouts {
double scale()
{
    return VELORAN_TEST_TIMEOUT_SCALE;
}

int scaled(int milliseconds)
{
    return int(std::lround(milliseconds * scale()));
}
} // namespace TestTimeouts
