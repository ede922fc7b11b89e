list(APPEND APP_SOURCES
  views/bluetooth/BluetoothTimings.h
  views/bluetooth/BluetoothStatePoll.h views/bluetooth/BluetoothStatePoll.cpp
  views/bluetooth/BluetoothController.h views/bluetooth/BluetoothController.cpp
  views/bluetooth/BluetoothPairingState.h views/bluetooth/BluetoothPairingState.cpp
)
list(APPEND APP_QML
  views/bluetooth/BluetoothPairing.qml
)
