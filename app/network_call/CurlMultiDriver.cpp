#include "network_call/CurlMultiDriver.h"

#include "network_call/CurlLibrary.h"
#include "network_call/CurlTransfer.h"

#include <QSocketNotifier>

#include <limits>

// The notifiers of one socket, made when libcurl first wants to hear of it.
struct CurlMultiDriver::SocketWatch
{
    QSocketNotifier *read = nullptr;
    QSocketNotifier *write = nullptr;

    void want(QSocketNotifier *&notifier, bool wanted, curl_socket_t socket, QSocketNotifier::Type type,
        CurlMultiDriver *driver, int events)
    {
        if (wanted && !notifier) {
            notifier = new QSocketNotifier(socket, type, driver);
            QObject::connect(notifier, &QSocketNotifier::activated, driver,
                [driver, socket, events] { driver->act(socket, events); });
        }
        if (notifier)
            notifier->setEnabled(wanted);
    }

    // libcurl may drop a socket while one of its notifiers is being handled: they go later.
    ~SocketWatch()
    {
        for (QSocketNotifier *notifier : {read, write}) {
            if (notifier) {
                notifier->setEnabled(false);
                notifier->deleteLater();
            }
        }
    }
};

CurlMultiDriver::CurlMultiDriver(QObject *parent) : QObject(parent)
{
    _timer.setSingleShot(true);
    // A coarse timer may fire up to 5 % early, and a deadline is a promise.
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

CurlMultiDriver::~CurlMultiDriver()
{
    if (!_multi)
        return;
    for (const auto &[handle, transfer] : _transfers)
        _curl->multiRemoveHandle(_multi, handle);
    _transfers.clear();
    _curl->multiCleanup(_multi);
}

bool CurlMultiDriver::ensureMulti()
{
    if (_multi)
        return true;
    _curl = CurlLibrary::get();
    if (!_curl || !(_multi = _curl->multiInit()))
        return false;
    _curl->multiSetopt(_multi, CURLMOPT_SOCKETFUNCTION, &CurlMultiDriver::onSocket);
    _curl->multiSetopt(_multi, CURLMOPT_SOCKETDATA, this);
    _curl->multiSetopt(_multi, CURLMOPT_TIMERFUNCTION, &CurlMultiDriver::onTimer);
    _curl->multiSetopt(_multi, CURLMOPT_TIMERDATA, this);
    return true;
}

void CurlMultiDriver::start(std::unique_ptr<CurlTransfer> transfer)
{
    CURL *handle = transfer->handle();
    if (!transfer->isValid() || !ensureMulti() || _curl->multiAddHandle(_multi, handle) != CURLM_OK) {
        // Refused before it began: the answer still comes from a later turn.
        std::shared_ptr<CurlTransfer> refused(std::move(transfer));
        QTimer::singleShot(0, this, [refused] { refused->finish(CURLE_FAILED_INIT); });
        return;
    }
    _transfers.emplace(handle, std::move(transfer));
}

int CurlMultiDriver::onSocket(CURL *, curl_socket_t socket, int what, void *driver, void *watch)
{
    static_cast<CurlMultiDriver *>(driver)->watch(socket, what, static_cast<SocketWatch *>(watch));
    return 0;
}

int CurlMultiDriver::onTimer(CURLM *, long timeoutMs, void *driver)
{
    // libcurl asks for a call after the time-out; making it here, inside libcurl, is not allowed.
    QTimer &timer = static_cast<CurlMultiDriver *>(driver)->_timer;
    if (timeoutMs < 0)
        timer.stop();
    else
        timer.start(int(qMin<long>(timeoutMs, std::numeric_limits<int>::max())));
    return 0;
}

void CurlMultiDriver::watch(curl_socket_t socket, int what, SocketWatch *watch)
{
    if (what == CURL_POLL_REMOVE) {
        delete watch;
        return;
    }
    if (!watch) {
        watch = new SocketWatch;
        _curl->multiAssign(_multi, socket, watch);
    }
    const bool in = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool out = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    watch->want(watch->read, in, socket, QSocketNotifier::Read, this, CURL_CSELECT_IN);
    watch->want(watch->write, out, socket, QSocketNotifier::Write, this, CURL_CSELECT_OUT);
}

void CurlMultiDriver::act(curl_socket_t socket, int events)
{
    int running = 0;
    _curl->multiSocketAction(_multi, socket, events, &running);
    finishDone();
}

void CurlMultiDriver::finishDone()
{
    int queued = 0;
    while (CURLMsg *message = _curl->multiInfoRead(_multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        CURL *handle = message->easy_handle;
        const CURLcode result = message->data.result;
        _curl->multiRemoveHandle(_multi, handle);
        const auto found = _transfers.find(handle);
        if (found == _transfers.end())
            continue;
        const std::unique_ptr<CurlTransfer> done = std::move(found->second);
        _transfers.erase(found);
        // Outside libcurl: the one who asked may start the next request from here.
        done->finish(result);
    }
}
