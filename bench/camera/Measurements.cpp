/*
 * Condenses the runs' timings into a median and a maximum, and a steady run's totals into figures
 * per second and per picture. Empty lists and zero divisors yield 0 or "n/a".
 */
#include "Measurements.h"

#include <algorithm>

double Measurements::median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    // An even count has two middle values: 10, 20, 40, 50 give (20 + 40) / 2 = 30.
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

double Measurements::maximum(const QList<double> &values)
{
    return values.isEmpty() ? 0 : *std::max_element(values.begin(), values.end());
}

QString Measurements::summary(const QList<FirstFrameTimes> &runs, double FirstFrameTimes::*field)
{
    QList<double> values;
    for (const FirstFrameTimes &run : runs)
        values.append(run.*field);
    if (values.isEmpty())
        return QStringLiteral("n/a");
    return QStringLiteral("%1 ms (max %2)").arg(median(values), 0, 'f', 0).arg(maximum(values), 0, 'f', 0);
}

double SteadyRun::picturesPerSecond(int streamFps) const
{
    if (seconds <= 0)
        return 0;
    // Without counted pictures, 8 s of a 25 fps stream played in 10 s give 20.
    return picturesShown ? picturesShown / seconds : streamFps * videoSeconds / seconds;
}

double SteadyRun::cpuMsPerPicture(int streamFps) const
{
    const double pictures = picturesPerSecond(streamFps) * seconds;
    return pictures > 0 ? 1000 * cpuSeconds / pictures : 0;
}
