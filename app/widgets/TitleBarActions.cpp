#include "widgets/TitleBarActions.h"

#include "routes/Router.h"
#include "utilities/RoomListHandover.h"

TitleBarActions *TitleBarActions::instance()
{
    static TitleBarActions *actions = new TitleBarActions;
    return actions;
}

void TitleBarActions::goBack(bool isVolumeLevelBack, const QVariant &backgroundChangeImage)
{
    if (isVolumeLevelBack)
        RoomListHandover::handOver();
    // QML hands `undefined` and `null` as invalid or null variants: both mean "no result".
    const QVariant result = backgroundChangeImage.isNull() ? QVariant() : backgroundChangeImage;
    Router::instance()->pop(result);
}
