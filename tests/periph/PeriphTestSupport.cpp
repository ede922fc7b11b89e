/*
 * Resets process-wide files and singletons to a fresh start and finds items in a loaded scene;
 * seeding belongs after the reset, which removes the database file, and both come before a test
 * makes controllers or loads a page.
 */
#include "PeriphTestSupport.h"

#include "database/DatabaseHelper.h"
#include "main/BackgroundSeeding.h"
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/PreferencesStore.h"
#include "utilities/SelectedBackground.h"
#include "view_models/BaseStationStore.h"
#include "view_models/MicEventStore.h"
#include "views/welcome/WelcomeController.h"

#include <QFile>
#include <QQuickItem>

void PeriphTestSupport::freshState()
{
    // Work still queued would otherwise meet a file removed beneath it.
    DatabaseHelper::instance()->waitForIdle();
    QFile::remove(PreferencesStore::defaultFilePath());
    QFile::remove(DatabaseHelper::defaultFilePath());
    TestEnvironment::resetState();
    PreferencesStore::holdAppPreferences();
    MicEventStore::resetForTesting();
    BaseStationStore::resetForTesting();
    WelcomeController::setIsDemoMode(false);
    SelectedBackground::setSelectedBackgroundImagePath(QString::fromLatin1(SelectedBackground::defaultPath));
    setOnline(true);
}

void PeriphTestSupport::setOnline(bool online)
{
    // Offline is a list holding None, not an empty list.
    ConnectionUtil::instance()->checkStatus(
        online ? QList<ConnectionKind>{ConnectionKind::Ethernet} : QList<ConnectionKind>{ConnectionKind::None});
}

bool PeriphTestSupport::seedBackgrounds()
{
    return waitFor(BackgroundSeeding::generateBackgroundImageDatabase());
}

QQuickItem *PeriphTestSupport::findIn(QQuickItem *item, const QString &objectName)
{
    // A null item comes back as null here; children are searched depth first, in the order of
    // childItems().
    if (!item || item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findIn(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem *PeriphTestSupport::currentPage(QmlHarness &harness)
{
    // Needs a loaded scene with an object named pageStack, whose property is read directly.
    return qvariant_cast<QQuickItem *>(harness.findObject(QStringLiteral("pageStack"))->property("currentItem"));
}
