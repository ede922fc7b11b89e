#pragma once

#include "utilities/TimingsHolder.h"

// The teacher-microphone page's option queries.
struct TeachersMicTimings : TimingsHolder<TeachersMicTimings>
{
    int optionQueryTimeoutMs = 3000;
};
