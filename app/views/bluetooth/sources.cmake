list(APPEND APP_SOURCES
  views/bluetooth/BluetoothController.h views/bluetooth/BluetoothController.cpp
)
