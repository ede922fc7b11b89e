#pragma once

#include "view_models/base_station/documents/DocumentRun.h"

#include <QFuture>
#include <QPromise>
#include <QString>

// The Bluetooth pairing state: one attempt. The state shown keeps its last value until the
// answer arrives, so a pairing in progress is not reported as "notpaired" meanwhile.
class BluetoothStateFetch : public DocumentRun
{
    Q_OBJECT

public:
    enum class Result {
        Shared, // written into the shared state, which the future then gives
        ReturnedOnly, // only given to the caller
    };
    BluetoothStateFetch(QObject *parent, Result result) : DocumentRun(parent), _result(result) { }
    QFuture<QString> start();

private:
    void answered(const HttpResponse &response);
    void end(const QString &pairingState);

    const Result _result;
    QPromise<QString> _promise;
};
