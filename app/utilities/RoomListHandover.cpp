/*
 * Keeps one step for the whole process: each install replaces the last, and handOver calls it.
 */
#include "utilities/RoomListHandover.h"

RoomListHandover::Step &RoomListHandover::installed()
{
    static Step step;
    return step;
}

void RoomListHandover::install(Step step)
{
    installed() = std::move(step);
}

void RoomListHandover::handOver()
{
    if (const Step &step = installed())
        step();
}
