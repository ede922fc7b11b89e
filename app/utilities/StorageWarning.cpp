#include "utilities/StorageWarning.h"

#include "utilities/AppLog.h"
#include "utilities/SnackBarMessage.h"

namespace {
bool windowIsShown = false;
bool messagePending = false;
bool messageShown = false;

void showMessage()
{
    messageShown = true;
    messagePending = false;
    SnackBarMessage::snackbarMessage(QString::fromLatin1(StorageWarning::message));
}
} // namespace

void StorageWarning::report(const QString &line)
{
    AppLog::print(line);
    if (messageShown)
        return;
    // A problem found while the program starts would leave its bar before the window shows.
    if (windowIsShown)
        showMessage();
    else
        messagePending = true;
}

void StorageWarning::windowShown()
{
    windowIsShown = true;
    if (messagePending)
        showMessage();
}

void StorageWarning::resetForTesting()
{
    windowIsShown = messagePending = messageShown = false;
}
