#pragma once

#include "support/PageLayout.h"

#include <QJsonObject>
#include <QString>

#include <memory>

class FakeBaseStationUdp;
class ProgramRunner;
class WindowDriver;

// Shared by the microphone end-to-end suites.
namespace MicsEndToEnd {
// A signed-in teacher's session for the room "Lab 4" whose base station is at the address.
QJsonObject signedInSession(const QString &address, const QString &model);

// Waits until the main window shows and the home page is on screen and asking the base station
// for its level, so that it takes taps.
bool waitForHome(const ProgramRunner &program, WindowDriver &window, const FakeBaseStationUdp &station);

// The home page as the program shows it once the base station has answered its status page (the
// microphone buttons show). The page's controller asks for that page when it is ready, and
// there is no base station for this process to ask: the answer is given here once that question
// has failed.
std::unique_ptr<PageLayout> homePageWithBaseStation();
} // namespace MicsEndToEnd
