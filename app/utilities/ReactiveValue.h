#pragma once

#include <utility>

// A value behind a Q_PROPERTY that tells its setter when to notify: on every change and on the
// first assignment, even when that assigns the value already held (observers that debounce a
// flag rely on seeing its first value).
template <typename T> class ReactiveValue
{
public:
    ReactiveValue() = default;
    explicit ReactiveValue(T initial) : _value(std::move(initial)) { }

    const T &get() const { return _value; }
    operator const T &() const { return _value; }

    // True when observers must be told.
    bool set(const T &value)
    {
        if (_assigned && _value == value)
            return false;
        _value = value;
        _assigned = true;
        return true;
    }

private:
    T _value{};
    bool _assigned = false;
};
