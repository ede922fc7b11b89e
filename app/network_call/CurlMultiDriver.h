#pragma once

#include <QObject>
#include <QTimer>

#include <curl/curl.h>

#include <memory>
#include <unordered_map>

class CurlTransfer;
struct CurlLibrary;
class QSocketNotifier;

// Runs libcurl transfers on this thread's event loop: a socket notifier for each socket libcurl
// watches and one timer for its time-outs. Nothing waits: each event moves the transfers it
// concerns as far as they can go, so a peer that floods or stalls holds up no other. libcurl is
// loaded with the first transfer.
class CurlMultiDriver : public QObject
{
    Q_OBJECT

public:
    explicit CurlMultiDriver(QObject *parent = nullptr);
    ~CurlMultiDriver() override;

    // Takes the transfer over; its response is handed over from a later turn of the event loop.
    void start(std::unique_ptr<CurlTransfer> transfer);

private:
    struct SocketWatch;

    static int onSocket(CURL *handle, curl_socket_t socket, int what, void *driver, void *watch);
    static int onTimer(CURLM *multi, long timeoutMs, void *driver);

    void watch(curl_socket_t socket, int what, SocketWatch *watch);
    void act(curl_socket_t socket, int events);
    void finishDone();
    // The multi handle, made with the first transfer; null when libcurl cannot be had.
    bool ensureMulti();

    const CurlLibrary *_curl = nullptr;
    CURLM *_multi = nullptr;
    QTimer _timer;
    std::unordered_map<CURL *, std::unique_ptr<CurlTransfer>> _transfers;
};
