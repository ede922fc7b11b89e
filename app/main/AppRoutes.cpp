#include "main/AppRoutes.h"

#include "routes/ControllerRegistry.h"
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
[[maybe_unused]] const bool installed = RouteTable::install(&AppRoutes::pages);

template <typename ControllerType> std::function<void()> putting()
{
    return [] { ControllerRegistry::instance()->put<ControllerType>(); };
}
} // namespace

const QList<RouteEntry> &AppRoutes::pages()
{
    static const QList<RouteEntry> table = {
        {QStringLiteral("/"), QStringLiteral("views/splash_screen/SplashScreen.qml"),
            putting<SplashScreenController>()},
        {QStringLiteral("/changeroom"), QString::fromLatin1(SelectRoomController::pageFile),
            putting<SelectRoomController>()},
        {QStringLiteral("/welcome"), QStringLiteral("views/welcome/WelcomeScreen.qml"), putting<WelcomeController>()},
        {QStringLiteral("/home"), QStringLiteral("views/home/HomePage.qml"), &HomescreenBindings::dependencies},
        {QStringLiteral("/TeachersMic"), QStringLiteral("views/TeachersMic/TeacherMic.qml"),
            &TeachersMicBinding::dependencies},
        {QStringLiteral("/studentmic"), QStringLiteral("views/student_mic/StudentMic.qml"),
            &StudentMicBindings::dependencies},
        {QStringLiteral("/VolumeLevelScreen"), QStringLiteral("views/volumeLevels/SliderScreen.qml"),
            &VolumelevelsBinding::dependencies},
        {QStringLiteral("/settings"), QStringLiteral("views/settings/SettingScreen.qml"),
            &SettingsBindings::dependencies},
        {QStringLiteral("/Vistrel"), QStringLiteral("views/vistrel/Vistrel.qml"), &VistrelBinding::dependencies},
        {QStringLiteral("/ConnectedDevicePage"), QStringLiteral("views/connected_device/ConnectedDevicePage.qml"),
            &ConnectedDeviceBindings::dependencies},
        {QStringLiteral("/VistrelSetting"), QStringLiteral("views/vistrel/VistrelSettingScreen.qml"),
            &VistrelBinding::dependencies},
        {QStringLiteral("/myaccount"), QStringLiteral("views/myaccount/MyaccountPage.qml"),
            putting<MyaccountController>()},
        {QStringLiteral("/CorvelHorizontalDetailPage"),
            QStringLiteral("views/corvel_device/CorvelHorizontalDetailPage.qml"), &CorvelDeviceBinding::dependencies},
        {QStringLiteral("/CorvelCampusHorizontalDetailPage"),
            QStringLiteral("views/corvel_device/CorvelCampusHorizontalDetailPage.qml"),
            &CorvelDeviceBinding::dependencies},
        {QStringLiteral("/ControlPage"), QStringLiteral("views/controls/ControlPage.qml"),
            &ControlPageBindings::dependencies},
    };
    return table;
}

const RouteEntry *AppRoutes::find(const QString &name)
{
    return RouteTable::find(name);
}
