#include "PageLayout.h"

#include "../devices/PageItems.h"
#include "VeloranRun.h"
#include "routes/ControllerRegistry.h"
#include "view_models/BaseStationState.h"
#include "views/welcome/WelcomeController.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

namespace {
bool shows(const QQuickItem *item)
{
    return item && item->isVisible() && item->width() > 0 && item->height() > 0;
}
} // namespace

PageLayout::PageLayout(const QString &page, const QVariantMap &properties)
    : _harness(std::make_unique<QmlHarness>(VeloranRun::windowSize))
{
    _loaded = _harness->load(page, properties) != nullptr;
}

PageLayout::~PageLayout()
{
    // The page first: its bindings still read its controllers while it goes.
    _harness.reset();
    ControllerRegistry::instance()->clearForTesting();
}

QQuickItem *PageLayout::item(const QString &objectName, const QString &inside)
{
    if (inside.isEmpty())
        return _harness->find(objectName);
    return PageItems::child(_harness->find(inside), objectName);
}

QQuickItem *PageLayout::waitFor(const QString &objectName, int timeoutMs)
{
    QQuickItem *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            _harness->settle();
            found = _harness->find(objectName);
            return shows(found);
        },
        timeoutMs);
    return shows(found) ? found : nullptr;
}

QPointF PageLayout::centreOf(const QString &objectName, const QString &inside)
{
    const QRect rect = rectOf(objectName, inside);
    return rect.isEmpty() ? QPointF(-1, -1) : QRectF(rect).center();
}

QRect PageLayout::rectOf(const QString &objectName, const QString &inside)
{
    waitFor(inside.isEmpty() ? objectName : inside);
    _harness->settle();
    QQuickItem *found = item(objectName, inside);
    if (!shows(found))
        return {};
    return found->mapRectToScene(QRectF(0, 0, found->width(), found->height())).toRect();
}

QImage PageLayout::picture()
{
    QTest::qWait(800);
    return _harness->grab();
}

std::unique_ptr<PageLayout> homePageWithBaseStation()
{
    BaseStationState *state = BaseStationState::instance();
    // The pages laid out here have no base station to ask, and the home page asks again now and
    // then: from the first answer on, the base station stays present for them, as in the program.
    // (A session reset makes a new state object, which is watched anew.)
    static bool keepPresent = false;
    static QPointer<BaseStationState> watched;
    if (watched != state) {
        watched = state;
        QObject::connect(state, &BaseStationState::isBaseStationAvailableChanged, state, [state] {
            if (keepPresent && !state->isBaseStationAvailable())
                state->setIsBaseStationAvailable(true);
        });
    }
    keepPresent = false;
    QSignalSpy answers(state, &BaseStationState::isBaseStationAvailableChanged);
    auto home = std::make_unique<PageLayout>(QStringLiteral("views/home/HomePage.qml"));
    // Demo mode asks nothing and counts the base station as there.
    if (!WelcomeController::isDemoMode())
        (void)QTest::qWaitFor([&] { return answers.count() > 0 && !state->isBaseStationAvailable(); }, 10'000);
    keepPresent = true;
    state->setIsBaseStationAvailable(true);
    home->waitFor(QStringLiteral("teacherMicButton"));
    return home;
}
