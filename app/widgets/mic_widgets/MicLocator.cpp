/*
 * Sends locate requests for one microphone through a view model of its own and reports how they
 * end. locate starts a request and watches its future, and the finished handler logs failures and
 * emits located. The locating state is not kept here but looked up in the view model by id.
 */
#include "widgets/mic_widgets/MicLocator.h"

#include "utilities/AppLog.h"

#include <QFutureWatcher>

MicLocator::MicLocator(QObject *parent) : QObject(parent), _viewModel(new MicEventViewModel(this))
{
    connect(_viewModel, &MicEventViewModel::micLocatingChanged, this, &MicLocator::locatingChanged);
}

void MicLocator::setMicId(const QVariant &micId)
{
    if (_micId == micId)
        return;
    _micId = micId;
    emit micIdChanged();
    // locating is looked up by id, so another id can change it without any request starting or
    // ending.
    emit locatingChanged();
}

// Absence is nullopt and not 0, because 0 converts as a real id.
std::optional<qint64> MicLocator::id() const
{
    bool ok = false;
    const qint64 value = _micId.toLongLong(&ok);
    if (!_micId.isValid() || _micId.isNull() || !ok)
        return std::nullopt;
    return value;
}

bool MicLocator::locating() const
{
    const std::optional<qint64> micId = id();
    return micId && _viewModel->micLocating().value(*micId, false);
}

void MicLocator::locate()
{
    const std::optional<qint64> micId = id();
    if (!micId)
        return;
    // The watcher goes with the row: a request that ends after the row has gone is not heard.
    auto *request = new QFutureWatcher<MicEventViewModel::LocateResult>(this);
    connect(request, &QFutureWatcher<MicEventViewModel::LocateResult>::finished, this, [this, request, micId] {
        // Comes before the early return, so that the watcher is released on every path. It stays
        // usable until control returns to the event loop.
        request->deleteLater();
        // A cancelled request can finish without a result, and then there is none to read.
        if (request->future().resultCount() == 0)
            return;
        const MicEventViewModel::LocateResult result = request->future().result();
        switch (result) {
        case MicEventViewModel::LocateResult::Accepted:
        case MicEventViewModel::LocateResult::NotSent:
            break;
        case MicEventViewModel::LocateResult::Rejected:
            AppLog::diagnostic(QStringLiteral("The base station refused to locate microphone %1").arg(*micId));
            break;
        case MicEventViewModel::LocateResult::Unreachable:
            AppLog::diagnostic(QStringLiteral("Locating microphone %1: the base station is unreachable").arg(*micId));
            break;
        case MicEventViewModel::LocateResult::TimedOut:
            AppLog::diagnostic(QStringLiteral("Locating microphone %1 timed out").arg(*micId));
            break;
        }
        emit located(result);
    });
    // Set after the connection is made, so that a request that ends at once is still heard.
    request->setFuture(_viewModel->fetchMicLocate(*micId));
}
