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
    using DocumentRun::DocumentRun;
    QFuture<QString> start();

private:
    void answered(const HttpResponse &response);
    void end(const QString &pairingState);

    QPromise<QString> _promise;
};
