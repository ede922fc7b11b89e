#pragma once

#include "routes/ControllerWithBackground.h"

// The background chooser's controller as the settings page sees it: a registered chooser starts
// decoding its thumbnails before the page opens it again. The chooser's controller is the one
// implementation; it is found through the container.
class BackgroundChooser : public ControllerWithBackground
{
    Q_OBJECT

public:
    using ControllerWithBackground::ControllerWithBackground;

    // Starts decoding every shown row's thumbnail for the page about to open the chooser.
    virtual void updateImageAfterClearCache() = 0;
};
