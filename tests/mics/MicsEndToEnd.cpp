#include "MicsEndToEnd.h"

#include "support/FakeBaseStationUdp.h"
#include "support/ProgramRunner.h"
#include "support/TestTimeouts.h"
#include "support/WindowDriver.h"
#include "view_models/BaseStationStore.h"
#include "views/welcome/WelcomeController.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

QJsonObject MicsEndToEnd::signedInSession(const QString &address, const QString &model)
{
    QJsonObject session = ProgramRunner::signedInSession(address, model);
    session.insert("email", "ana@school.example");
    session.insert("name", "Ana");
    session.insert("roomName", "Lab 4");
    session.insert("isDialogShown", false);
    return session;
}

bool MicsEndToEnd::waitForHome(const ProgramRunner &program, WindowDriver &window, const FakeBaseStationUdp &station)
{
    return window.waitForWindow()
        && program.waitForLogged(QStringLiteral("Opening the home page"))
        // The home page asks for the level once it is on screen and ready for taps.
        && TestTimeouts::waitFor(
            [&] { return station.payloads().contains("#AUD1[];"); }, ProgramRunner::startTimeoutMs);
}

std::unique_ptr<PageLayout> MicsEndToEnd::homePageWithBaseStation()
{
    BaseStationStore *state = BaseStationStore::instance();
    // The pages laid out here have no base station to ask, and the home page asks again now and
    // then: from the first answer on, the base station stays present for them, as in the program.
    // (A session reset makes a new state object, which is watched anew.)
    static bool keepPresent = false;
    static QPointer<BaseStationStore> watched;
    if (watched != state) {
        watched = state;
        QObject::connect(state, &BaseStationStore::isBaseStationAvailableChanged, state, [state] {
            if (keepPresent && !state->isBaseStationAvailable())
                state->setIsBaseStationAvailable(true);
        });
    }
    keepPresent = false;
    QSignalSpy answers(state, &BaseStationStore::isBaseStationAvailableChanged);
    auto home = std::make_unique<PageLayout>(QStringLiteral("views/home/HomePage.qml"));
    // Demo mode asks nothing and counts the base station as there.
    if (!WelcomeController::isDemoMode())
        (void)TestTimeouts::waitFor([&] { return answers.count() > 0 && !state->isBaseStationAvailable(); }, 10'000);
    keepPresent = true;
    state->setIsBaseStationAvailable(true);
    home->waitFor(QStringLiteral("teacherMicButton"));
    return home;
}
