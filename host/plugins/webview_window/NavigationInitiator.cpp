/*
 * Carries the last target and the chain's first page from one main-frame navigation to the next.
 */
#include "NavigationInitiator.h"

void NavigationInitiator::loadRequested(const QUrl &url)
{
    _requested = url;
    _loadPending = true;
}

NavigationInitiator::Origin NavigationInitiator::originOf(
    Kind kind, bool isMainFrame, const QUrl &shownPage, const QUrl &target)
{
    if (!isMainFrame)
        return {};
    Origin origin;
    if (kind == Kind::Redirect && shownPage == _chainShownPage) {
        origin.initiator = _lastTarget;
    } else {
        origin.startsChain = true;
        _chainShownPage = shownPage;
        const bool ownLoad = kind == Kind::Started && _loadPending;
        // The requested address counts for one started navigation only; a redirect that opens a
        // chain leaves it pending.
        _loadPending = _loadPending && !ownLoad;
        origin.initiator = ownLoad ? _requested : shownPage;
    }
    _lastTarget = target;
    return origin;
}
