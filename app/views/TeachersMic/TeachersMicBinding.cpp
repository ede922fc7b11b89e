#include "TeachersMicBinding.h"

#include "TeachersmicController.h"
#include "routes/ControllerRegistry.h"

void TeachersMicBinding::dependencies()
{
    ControllerRegistry::instance()->put<TeachersmicController>();
}
