#pragma once

#include "platform/UrlLauncher.h"

#include <QList>
#include <QUrl>

// The system browser as a test sees it: it opens what it is told it can, and remembers it.
class RecordingUrlLauncher : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &url) const override
    {
        asked.append(url);
        return launchable;
    }
    bool launch(const QUrl &url) override
    {
        launched.append(url);
        return launchable;
    }

    bool launchable = true;
    mutable QList<QUrl> asked;
    QList<QUrl> launched;
};
