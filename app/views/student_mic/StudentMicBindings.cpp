#include "StudentMicBindings.h"

#include "StudentMicController.h"
#include "routes/ControllerRegistry.h"

void StudentMicBindings::dependencies()
{
    ControllerRegistry::instance()->put<StudentMicController>();
}
