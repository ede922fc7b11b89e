#pragma once

// The volume state of demo mode, which stands in for the base station: the home screen and the
// mixer show and change it. Process-wide, in memory for the whole run; nothing resets it.
// Levels are slider steps 0..30 and always whole numbers: the setters round.
class DemoVolumeStore
{
public:
    static double masterLevel();
    static void setMasterLevel(double level);
    static bool muted();
    static void setMuted(bool muted);
    static double lineOutLevel();
    static void setLineOutLevel(double level);

    // The mixer's last demo Save.
    static double savedMasterLevel();
    static void setSavedMasterLevel(double level);
    static double savedAudioIn1Level();
    static void setSavedAudioIn1Level(double level);
    static double savedAudioIn2Level();
    static void setSavedAudioIn2Level(double level);
    static double savedAudioIn3Level();
    static void setSavedAudioIn3Level(double level);
    static double savedUsbLevel();
    static void setSavedUsbLevel(double level);
    static double savedBluetoothLevel();
    static void setSavedBluetoothLevel(double level);
    static double savedMicrophonesLevel();
    static void setSavedMicrophonesLevel(double level);
    static bool savedSpareFlag();
    static void setSavedSpareFlag(bool flag);
    static bool savedMuted();
    static void setSavedMuted(bool muted);

    // Back to the values of a new process.
    static void resetForTesting();

private:
    struct Values;
    static Values &values();
};
