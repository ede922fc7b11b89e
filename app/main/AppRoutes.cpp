/*
 * Holds the table that ties each route name to its page file and to the function that provides the
 * page's controllers, and hands it to RouteTable. The hand-over happens during static
 * initialisation, before main runs; lookups through find then go to RouteTable instead of
 * searching the list here. The list itself is built once, on the first call of pages.
 */
#include "main/AppRoutes.h"

#include "routes/ControllerRegistry.h"
#include "routes/PagePaths.h"
#include "routes/RouteTable.h"
#include "views/TeachersMic/TeachersMicBinding.h"
#include "views/connected_device/ConnectedDeviceBindings.h"
#include "views/controls/ControlPageBindings.h"
#include "views/corvel_device/CorvelDeviceBinding.h"
#include "views/home/HomescreenBindings.h"
#include "views/myaccount/MyaccountController.h"
#include "views/select_room/SelectRoomController.h"
#include "views/settings/SettingsBindings.h"
#include "views/splash_screen/SplashScreenController.h"
#include "views/student_mic/StudentMicBindings.h"
#include "views/vistrel/VistrelBinding.h"
#include "views/volumeLevels/VolumelevelsBinding.h"
#include "views/welcome/WelcomeController.h"

namespace {
// Only the initialiser's side effect matters; the value is never read. The function is passed, not
// the list, so the registration itself does not depend on the table having been built.
[[maybe_unused]] const bool installed = RouteTable::install(&AppRoutes::pages);

// For pages that need one controller and have no bindings class. Nothing is created while the
// table is built: the controller is put into the registry each time the returned function is
// called.
template <typename ControllerType> std::function<void()> putting()
{
    return [] { ControllerRegistry::instance()->put<ControllerType>(); };
}

QString route(const char *name)
{
    return QString::fromLatin1(name);
}

QString page(const char *file)
{
    return QString::fromLatin1(file);
}
} // namespace

const QList<RouteEntry> &AppRoutes::pages()
{
    using namespace PagePaths;
    // A function-local static is built on first use, even if that falls within static
    // initialisation, and the returned reference stays valid until the program exits. Both vistrel
    // routes share one binding, as do both corvel routes, so a change to either binding affects
    // two pages.
    static const QList<RouteEntry> table = {
        {route(Route::start), page(splashScreen), putting<SplashScreenController>()},
        {route(Route::changeRoom), page(selectRoom), putting<SelectRoomController>()},
        {route(Route::welcome), page(welcome), putting<WelcomeController>()},
        {route(Route::home), page(home), &HomescreenBindings::dependencies},
        {route(Route::teacherMic), page(teacherMic), &TeachersMicBinding::dependencies},
        {route(Route::studentMic), page(studentMic), &StudentMicBindings::dependencies},
        {route(Route::mixer), page(mixer), &VolumelevelsBinding::dependencies},
        {route(Route::settings), page(settings), &SettingsBindings::dependencies},
        {route(Route::vistrel), page(vistrel), &VistrelBinding::dependencies},
        {route(Route::connectedDevices), page(connectedDevices), &ConnectedDeviceBindings::dependencies},
        {route(Route::vistrelSetting), page(vistrelSetting), &VistrelBinding::dependencies},
        {route(Route::myAccount), page(myAccount), putting<MyaccountController>()},
        {route(Route::corvelClassroom), page(corvelClassroom), &CorvelDeviceBinding::dependencies},
        {route(Route::corvelCampus), page(corvelCampus), &CorvelDeviceBinding::dependencies},
        {route(Route::controlPage), page(controlPage), &ControlPageBindings::dependencies},
    };
    return table;
}

const RouteEntry *AppRoutes::find(const QString &name)
{
    return RouteTable::find(name);
}
