import QtQuick

// Stands in for the clock page where a test only needs it to exist.
Item {
    property bool isScreenSaver: false
}
