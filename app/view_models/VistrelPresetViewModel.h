#pragma once

#include <QFuture>

// The camera presets of the local store.
class VistrelPresetViewModel
{
public:
    // Seeds the eight presets when the table is empty (one transaction).
    QFuture<bool> generateBackgroundImageDatabase();
};
