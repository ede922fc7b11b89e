/*
 * Ties each route name to its QML file and to a function that sets up what the page depends on,
 * and looks routes up by name.
 */
#include "AppRoutes.h"

#include "ControllerRegistry.h"
#include "views/TeachersMic/TeachersMicBinding.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/student_mic/StudentMicBindings.h"

namespace {
// Nothing is put into the registry until the returned function is called.
template<typename ControllerType>
std::function<void()> putting()
{
    return [] { ControllerRegistry::instance()->put<ControllerType>(); };
}
} // namespace

const QList<RouteEntry> &AppRoutes::pages()
{
    static const QList<RouteEntry> table = {
        {QStringLiteral("/"), QStringLiteral("views/splash_screen/SplashScreen.qml"), putting<SplashScreenController>()},
        {QStringLiteral("/TeachersMic"), QStringLiteral("views/TeachersMic/TeacherMic.qml"),
            &TeachersMicBinding::dependencies},
        {QStringLiteral("/studentmic"), QStringLiteral("views/student_mic/StudentMic.qml"),
            &StudentMicBindings::dependencies},
    };
    return table;
}

// Names match exactly, case included: "/StudentMic" gives null. The returned pointer stays valid
// because the table is static.
const RouteEntry *AppRoutes::find(const QString &name)
{
    for (const RouteEntry &entry : pages()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}
