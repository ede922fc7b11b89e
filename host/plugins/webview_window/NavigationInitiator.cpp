#include "NavigationInitiator.h"

void NavigationInitiator::loadRequested(const QUrl &url)
{
    _requested = url;
    _loadPending = true;
}

QUrl NavigationInitiator::initiatorOf(Kind kind, bool isMainFrame, const QUrl &shownPage, const QUrl &target)
{
    if (!isMainFrame)
        return {};
    QUrl initiator;
    if (kind == Kind::Redirect && shownPage == _chainShownPage) {
        initiator = _lastTarget;
    } else {
        _chainShownPage = shownPage;
        const bool ownLoad = kind == Kind::Started && _loadPending;
        _loadPending = _loadPending && !ownLoad;
        initiator = ownLoad ? _requested : shownPage;
    }
    _lastTarget = target;
    return initiator;
}
