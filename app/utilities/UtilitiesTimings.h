#pragma once

#include "utilities/TimingsHolder.h"

// The periods of the shared services: the look for a network until one is first seen, the wait
// before a change notification is handled, how long a message bar stays, and how long the keyring
// may take to answer a call (it answers a desktop's in milliseconds) and is then left alone when
// it did not.
struct UtilitiesTimings : TimingsHolder<UtilitiesTimings>
{
    int networkSearchMs = 1000;
    int networkChangeDelayMs = 500;
    int snackBarDisplayMs = 4000; // the toolkit's default display time
    int keyringAnswerMs = 2000;
    int keyringSilenceMs = 60000;
};
