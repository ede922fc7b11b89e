#pragma once

// The one catalogue of the application's pages: each page by its file under the module's root,
// and the names of the routes. The route table, the router's callers and the pages that open
// others all read them here, below every page.
namespace PagePaths {
inline constexpr char splashScreen[] = "views/splash_screen/SplashScreen.qml";
inline constexpr char welcome[] = "views/welcome/WelcomeScreen.qml";
inline constexpr char connectivityError[] = "views/welcome/ConnectivityError.qml";
inline constexpr char selectRoom[] = "views/select_room/SelectRoom.qml";
inline constexpr char myAccount[] = "views/myaccount/MyaccountPage.qml";
inline constexpr char home[] = "views/home/HomePage.qml";
inline constexpr char teacherMic[] = "views/TeachersMic/TeacherMic.qml";
inline constexpr char studentMic[] = "views/student_mic/StudentMic.qml";
inline constexpr char registerMicrophone[] = "views/register_microphone/RegisterMicrophone.qml";
inline constexpr char bluetoothPairing[] = "views/bluetooth/BluetoothPairing.qml";
inline constexpr char mixer[] = "views/volumeLevels/SliderScreen.qml";
inline constexpr char settings[] = "views/settings/SettingScreen.qml";
inline constexpr char backgroundImage[] = "views/background_image/BackgroundImageScreen.qml";
inline constexpr char clock[] = "views/clock/ClockScreen.qml";
inline constexpr char glimra[] = "views/glimra/Glimra.qml";
inline constexpr char vistrel[] = "views/vistrel/Vistrel.qml";
inline constexpr char vistrelSetting[] = "views/vistrel_setting/VistrelSettingScreen.qml";
inline constexpr char connectedDevices[] = "views/connected_device/ConnectedDevicePage.qml";
inline constexpr char corvelClassroom[] = "views/corvel_device/CorvelHorizontalDetailPage.qml";
inline constexpr char corvelCampus[] = "views/corvel_device/CorvelCampusHorizontalDetailPage.qml";
inline constexpr char controlPage[] = "views/controls/ControlPage.qml";

// The named routes, in the route table's order.
namespace Route {
inline constexpr char start[] = "/";
inline constexpr char changeRoom[] = "/changeroom";
inline constexpr char welcome[] = "/welcome";
inline constexpr char home[] = "/home";
inline constexpr char teacherMic[] = "/TeachersMic";
inline constexpr char studentMic[] = "/studentmic";
inline constexpr char mixer[] = "/VolumeLevelScreen";
inline constexpr char settings[] = "/settings";
inline constexpr char vistrel[] = "/Vistrel";
inline constexpr char connectedDevices[] = "/ConnectedDevicePage";
inline constexpr char vistrelSetting[] = "/VistrelSetting";
inline constexpr char myAccount[] = "/myaccount";
inline constexpr char corvelClassroom[] = "/CorvelHorizontalDetailPage";
inline constexpr char corvelCampus[] = "/CorvelCampusHorizontalDetailPage";
inline constexpr char controlPage[] = "/ControlPage";
} // namespace Route
} // namespace PagePaths
