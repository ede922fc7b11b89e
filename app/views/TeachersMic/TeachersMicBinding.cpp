/*
 * Puts the page's controller into the shared registry, keeping no state itself.
 */
#include "views/TeachersMic/TeachersMicBinding.h"

#include "routes/ControllerRegistry.h"
#include "views/TeachersMic/TeachersmicController.h"

void TeachersMicBinding::dependencies()
{
    ControllerRegistry::instance()->put<TeachersmicController>();
}
