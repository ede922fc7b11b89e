#pragma once

// The one set of a feature's periods and time-outs that the product runs with. A feature's
// timings derive from it (struct XxxTimings : TimingsHolder<XxxTimings>), so their defaults stay
// the product's values and can be checked against each other at compile time. Tests shorten
// them; the product never changes them.
template <typename Timings> class TimingsHolder
{
public:
    static const Timings &current() { return held(); }
    static void setForTesting(const Timings &timings) { held() = timings; }

private:
    static Timings &held()
    {
        static Timings timings;
        return timings;
    }
};
