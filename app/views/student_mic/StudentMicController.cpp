#include "views/student_mic/StudentMicController.h"

#include "routes/ControllerRegistry.h"
#include "view_models/MicEventViewModel.h"

namespace {
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<StudentMicController>();
}

void StudentMicController::getMicInfo()
{
    fetchMicInfo();
}

QFuture<void> StudentMicController::fetchMicInfo()
{
    // The run belongs to the shared state; the client is only its starter.
    MicEventViewModel viewModel;
    return viewModel.fetchMicInfo();
}
