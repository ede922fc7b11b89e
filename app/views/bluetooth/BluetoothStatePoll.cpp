#include "views/bluetooth/BluetoothStatePoll.h"

#include "view_models/MicEventViewModel.h"

#include <QFutureWatcher>
#include <QTimer>

namespace {
const QString paired = QStringLiteral("paired");
}

BluetoothStatePoll::BluetoothStatePoll(int intervalMs, QObject *parent) : QObject(parent), _wait(new QTimer(this))
{
    _wait->setSingleShot(true);
    _wait->setTimerType(Qt::PreciseTimer);
    _wait->setInterval(intervalMs);
    connect(_wait, &QTimer::timeout, this, &BluetoothStatePoll::fetch);
}

void BluetoothStatePoll::start()
{
    if (!_cancelled)
        _wait->start();
}

void BluetoothStatePoll::cancel()
{
    _cancelled = true;
    _wait->stop();
}

void BluetoothStatePoll::fetch()
{
    // The next wait starts only once this fetch has answered. The watcher goes with the poll,
    // so a cancelled poll hears nothing of a fetch that ends later; and the fetch writes nothing
    // itself, so its late answer cannot undo what ended the poll (a give-up, a newer command, the
    // page left).
    auto *answer = new QFutureWatcher<QString>(this);
    connect(answer, &QFutureWatcher<QString>::finished, this, [this, answer] {
        answer->deleteLater();
        if (_cancelled || answer->future().resultCount() == 0)
            return;
        const QString pairingState = answer->future().result();
        emit yielded(pairingState);
        if (_cancelled)
            return;
        if (pairingState == paired)
            emit finished();
        else
            _wait->start();
    });
    MicEventViewModel viewModel;
    answer->setFuture(viewModel.queryBluetoothPairState());
}
