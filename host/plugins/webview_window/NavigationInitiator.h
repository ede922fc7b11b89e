#pragma once

#include <QUrl>

// Which page or server started each navigation of a web view: the main frame's page when a
// navigation begins (the address the view was told to load, for that load), and for a redirect the
// address that answered with it, so that a chain passing through a server elsewhere is that
// server's from there on. The engine reports a script that moves the window on while its page
// loads as a redirect too; such a "redirect" comes once another page is shown than when the chain
// began, and it is that page's. Navigations inside sub-frames have no initiator that counts.
class NavigationInitiator
{
public:
    enum class Kind { Started, Redirect };

    struct Origin
    {
        // Empty inside a sub-frame.
        QUrl initiator;
        // The navigation is a load of the main frame of its own, not a redirect within one.
        bool startsChain = false;
    };

    // The view is told to load `url`: the next navigation is that load.
    void loadRequested(const QUrl &url);

    // A navigation to `target` is about to begin; `shownPage` is the main frame's page at that
    // moment.
    Origin originOf(Kind kind, bool isMainFrame, const QUrl &shownPage, const QUrl &target);

private:
    QUrl _requested;
    bool _loadPending = false;
    // Where the chain went last: what answers with a redirect.
    QUrl _lastTarget;
    // The main frame's page when the chain began.
    QUrl _chainShownPage;
};
