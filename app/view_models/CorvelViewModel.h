#pragma once

#include "view_models/CorvelStore.h"
#include "view_models/base_station/StatusPageText.h"

#include <QFuture>
#include <QObject>
#include <QString>

class ConnectionUtil;

// Reads the faceplate id from the base station's about page into the process-wide
// `facePlateID` (-1: none read).
class CorvelViewModel : public QObject
{
    Q_OBJECT

public:
    explicit CorvelViewModel(QObject *parent = nullptr);

    ConnectionUtil *connection() const { return _connection; }
    static int facePlateID() { return CorvelStore::instance()->facePlateID(); }

    // One attempt, never an error: another status than 200 resets the id to -1, a failed
    // request keeps it.
    QFuture<void> fetchCorvelDevice();

    static int extractFacePlateID(const QString &text) { return StatusPageText::extractFacePlateID(text); }

private:
    ConnectionUtil *_connection;
};
