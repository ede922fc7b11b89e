#include "NavigationInitiator.h"

void NavigationInitiator::loadRequested(const QUrl &url)
{
    _requested = url;
    _loadPending = true;
}

QUrl NavigationInitiator::initiatorOf(Kind kind, bool isMainFrame, const QUrl &shownPage)
{
    if (!isMainFrame)
        return {};
    if (kind == Kind::Redirect && shownPage == _chainShownPage)
        return _chain;
    _chainShownPage = shownPage;
    if (kind == Kind::Started && _loadPending) {
        _loadPending = false;
        _chain = _requested;
    } else {
        _chain = shownPage;
    }
    return _chain;
}
