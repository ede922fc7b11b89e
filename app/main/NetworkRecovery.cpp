#include "NetworkRecovery.h"

#include "view_models/MicEventViewModel.h"

#include <QCoreApplication>
#include <QFuture>

namespace {
// Each step runs on an object of its own, not on a page's controller; the object goes when its
// operation has ended.
template<typename Result>
void runOnNewViewModel(QFuture<Result> (MicEventViewModel::*operation)())
{
    auto *viewModel = new MicEventViewModel(QCoreApplication::instance());
    (viewModel->*operation)().then(viewModel, [viewModel](QFuture<Result>) { viewModel->deleteLater(); });
}
} // namespace

void NetworkRecovery::run()
{
    // Steps 1 to 3, the home controller's base-station presence, status-light and faceplate
    // checks, come first, in that order.

    // 4. The event list, then 5. the Bluetooth pairing state.
    runOnNewViewModel(&MicEventViewModel::fetchCorvelDeviceEvent);
    runOnNewViewModel(&MicEventViewModel::getBluetoothPairState);
}
