/*
 * Puts the microphone page's controller into the one shared controller registry.
 */
#include "views/student_mic/StudentMicBindings.h"

#include "routes/ControllerRegistry.h"
#include "views/student_mic/StudentMicController.h"

void StudentMicBindings::dependencies()
{
    ControllerRegistry::instance()->put<StudentMicController>();
}
