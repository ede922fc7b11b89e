#pragma once

#include "view_models/BaseStationStore.h"
#include "view_models/base_station/StatusPageText.h"

#include <QFuture>
#include <QObject>
#include <QString>

class ConnectionUtil;

// Reads the base station's status page into the process-wide availability flag. The flag reads
// true while a check runs and in demo mode; otherwise it holds the last check's result.
class BaseStationViewModel : public QObject
{
    Q_OBJECT

public:
    explicit BaseStationViewModel(QObject *parent = nullptr);

    ConnectionUtil *connection() const { return _connection; }
    static bool isBaseStationAvailable() { return BaseStationStore::instance()->isBaseStationAvailable(); }

    // The flag after the check; one attempt, never an error.
    QFuture<bool> fetchBaseStationStatus();

    static bool getBaseStationStatusCode(const QString &text) { return StatusPageText::getBaseStationStatusCode(text); }

private:
    ConnectionUtil *_connection;
};
