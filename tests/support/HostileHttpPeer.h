#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QThread>

class QTcpSocket;

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

// A faulty or hostile HTTP server on its own loopback address: it answers every request with a
// head that never ends, interim answers without end, a header line of 1 MiB, a chunk-size line
// that never ends, a body that never ends, announces 10 GiB, is a gzip bomb, trickles, stops
// half-way, or says nothing at all. It serves from threads of its own, so it sends as fast as the
// client lets it (not as fast as the test's event loop turns), and counts what it sent and which
// connections are still open.
class HostileHttpPeer
{
public:
    enum class Body {
        // "Transfer-Encoding: chunked" with 64 KiB chunks and no last chunk.
        EndlessChunked,
        // "Content-Length: 10737418240" and 64 KiB blocks as fast as they are taken.
        TenGiBDeclared,
        // "Content-Encoding: gzip": a small body (about 500 KiB) that inflates to 512 MiB of zeros.
        GzipBomb,
        // A body of 100 000 bytes sent one byte per trickle interval.
        Trickle,
        // A status line 200 and then header lines without end, as fast as they are taken.
        EndlessHeaders,
        // "HTTP/1.1 100 Continue" interim answers without end, as fast as they are taken.
        EndlessContinues,
        // A chunked body whose first chunk-size line never ends (a chunk extension without end).
        EndlessChunkSizeLine,
        // A status line and one header line of 1 MiB, then silence.
        HugeHeaderLine,
        // Reads the request and never answers.
        Silent,
        // Announces 100 000 bytes, sends 1000 and closes the connection.
        GoneMidway,
    };

    struct Tls
    {
        QSslCertificate certificate;
        QSslKey key;
    };

    HostileHttpPeer(const QHostAddress &address, quint16 port, Body body, std::optional<Tls> tls = std::nullopt);
    ~HostileHttpPeer();

    HostileHttpPeer(const HostileHttpPeer &) = delete;
    HostileHttpPeer &operator=(const HostileHttpPeer &) = delete;

    bool isListening() const { return _listening; }
    quint16 port() const { return _port; }
    void setTrickleIntervalMs(int ms) { _trickleMs = ms; }

    int connections() const { return _connections; }
    // The request targets ("/scripts/sableth.cgi"), in the order they came.
    QStringList targets() const;
    int openConnections() const { return _open; }
    qint64 bytesSent() const { return _sent; }

    static QByteArray gzipBomb();

private:
    void acceptLoop(QHostAddress address, quint16 port);
    void serve(qintptr descriptor);
    bool readRequestHead(QTcpSocket &socket);

    const Body _body;
    const std::optional<Tls> _tls;
    const QByteArray _bomb;
    std::atomic<bool> _listening = false;
    std::atomic<bool> _stopping = false;
    std::atomic<quint16> _port = 0;
    std::atomic<int> _trickleMs = 100;
    std::atomic<int> _connections = 0;
    std::atomic<int> _open = 0;
    std::atomic<qint64> _sent = 0;
    std::thread _acceptor;
    QMutex _servingLock;
    std::vector<std::thread> _serving;
    mutable QMutex _targetsLock;
    QStringList _targets;
};
