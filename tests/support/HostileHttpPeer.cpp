/*
 * Gives each connection the one kind of bad answer chosen at construction, using blocking socket
 * calls on plain threads. The constructor starts an acceptor thread, which listens and starts a
 * thread running serve for each accepted descriptor. serve reads the request head, writes the
 * opening from headersFor and sends the rest by kind until that kind is done, the client goes or
 * _stopping is set. The test's thread reads flags and counters as atomics, and the target list
 * under its mutex.
 */
#include "HostileHttpPeer.h"

#include <QSslSocket>
#include <QTcpServer>

#include <zlib.h>

#include <memory>

namespace {
constexpr qint64 blockBytes = 64 * 1024;
// Kept queued in the socket at most: what the client does not take is not piled up here.
constexpr qint64 queuedBytes = 4 * blockBytes;
constexpr qint64 bombInflatedBytes = 512LL * 1024 * 1024;

// Hands each accepted connection's descriptor over, for a thread of its own.
class DescriptorServer : public QTcpServer
{
public:
    std::function<void(qintptr)> onConnection;

protected:
    // Passes on the bare descriptor instead of making a socket here, because a socket has to be
    // created on the thread that uses it.
    void incomingConnection(qintptr descriptor) override { onConnection(descriptor); }
};

// The status line and the header lines that come before each kind of answer; empty for the
// answers that make their head up as they go.
QByteArray headersFor(HostileHttpPeer::Body body, qint64 bombBytes)
{
    QByteArray headers = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    switch (body) {
    case HostileHttpPeer::Body::EndlessChunked:
    case HostileHttpPeer::Body::EndlessChunkSizeLine:
        headers += "Transfer-Encoding: chunked\r\n";
        break;
    case HostileHttpPeer::Body::TenGiBDeclared:
        headers += "Content-Length: 10737418240\r\n";
        break;
    case HostileHttpPeer::Body::GzipBomb:
        headers += "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(bombBytes) + "\r\n";
        break;
    case HostileHttpPeer::Body::Trickle:
    case HostileHttpPeer::Body::GoneMidway:
        // Under every cap: only the deadline, or the peer's going, ends it.
        headers += "Content-Length: 100000\r\n";
        break;
    case HostileHttpPeer::Body::EndlessHeaders:
    case HostileHttpPeer::Body::HugeHeaderLine:
        // No blank line follows, so whatever serve sends next still belongs to the header section.
        return "HTTP/1.1 200 OK\r\n";
    case HostileHttpPeer::Body::EndlessContinues:
    case HostileHttpPeer::Body::Silent:
        return {};
    }
    return headers + "\r\n";
}

} // namespace

QByteArray HostileHttpPeer::gzipBomb()
{
    // Built on the first call and shared afterwards; initialization of a local static is
    // thread-safe, so peers may ask for it at the same time.
    static const QByteArray bomb = [] {
        z_stream stream{};
        // 15 is the largest window, and adding 16 selects a gzip wrapper instead of a zlib one.
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
        QByteArray zeros(1024 * 1024, '\0');
        QByteArray out;
        QByteArray buffer(64 * 1024, '\0');
        for (qint64 done = 0; done < bombInflatedBytes; done += zeros.size()) {
            // The input is 512 rounds of 1 MiB; the last starts at 511 MiB and has to finish the
            // stream, or the gzip trailer would be missing.
            const bool last = done + zeros.size() >= bombInflatedBytes;
            stream.next_in = reinterpret_cast<Bytef *>(zeros.data());
            stream.avail_in = uInt(zeros.size());
            // A completely filled buffer may mean that more output is pending, so deflate runs
            // again until it leaves room.
            do {
                stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
                stream.avail_out = uInt(buffer.size());
                deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
                out.append(buffer.constData(), buffer.size() - stream.avail_out);
            } while (stream.avail_out == 0);
        }
        deflateEnd(&stream);
        return out;
    }();
    return bomb;
}

HostileHttpPeer::HostileHttpPeer(const QHostAddress &address, quint16 port, Body body, std::optional<Tls> tls)
    : _body(body), _tls(std::move(tls)), _bomb(body == Body::GzipBomb ? gzipBomb() : QByteArray())
{
    std::atomic<bool> started = false;
    // The thread holds a reference to the local flag, which is valid because the constructor waits
    // for it below. That wait also settles isListening and port before the caller can ask.
    _acceptor = std::thread([this, address, port, &started] {
        DescriptorServer server;
        server.onConnection = [this](qintptr descriptor) {
            QMutexLocker locker(&_servingLock);
            _serving.emplace_back([this, descriptor] { serve(descriptor); });
        };
        _listening = server.listen(address, port);
        _port = server.serverPort();
        started = true;
        // Waits in slices of 50 ms so that _stopping is noticed soon; a failed listen ends the
        // thread at once.
        while (_listening && !_stopping)
            server.waitForNewConnection(50);
    });
    while (!started)
        QThread::msleep(1);
}

QStringList HostileHttpPeer::targets() const
{
    QMutexLocker locker(&_targetsLock);
    return _targets;
}

bool HostileHttpPeer::readRequestHead(QTcpSocket &socket)
{
    QByteArray head;
    while (!_stopping && !head.contains("\r\n\r\n")) {
        // A timeout on a live connection just goes round again, as the head may come in pieces;
        // only a lost connection gives up.
        if (!socket.waitForReadyRead(100) && socket.state() != QAbstractSocket::ConnectedState)
            return false;
        head += socket.readAll();
    }
    if (_stopping)
        return false;
    // "GET <target> HTTP/1.1"
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    QMutexLocker locker(&_targetsLock);
    // "GET /a HTTP/1.1" yields "/a"; a line without a space yields an empty target instead of an
    // index error.
    _targets.append(QString::fromLatin1(requestLine.value(1)));
    return true;
}

HostileHttpPeer::~HostileHttpPeer()
{
    _stopping = true;
    // The acceptor has to end first: after that no thread can be added to _serving while the loop
    // joins them.
    _acceptor.join();
    QMutexLocker locker(&_servingLock);
    for (std::thread &thread : _serving)
        thread.join();
}

void HostileHttpPeer::serve(qintptr descriptor)
{
    // Counted before the TLS handshake, so a client that refuses the certificate still shows up as
    // a connection.
    ++_connections;
    ++_open;
    std::unique_ptr<QTcpSocket> socket;
    if (_tls) {
        auto tlsSocket = std::make_unique<QSslSocket>();
        tlsSocket->setLocalCertificate(_tls->certificate);
        tlsSocket->setPrivateKey(_tls->key);
        socket = std::move(tlsSocket);
    } else {
        socket = std::make_unique<QTcpSocket>();
    }
    socket->setSocketDescriptor(descriptor);
    auto *tlsSocket = qobject_cast<QSslSocket *>(socket.get());
    if (tlsSocket) {
        tlsSocket->startServerEncryption();
        // The outcome is judged below by isEncrypted; a failed handshake skips the answer and goes
        // straight to the abort.
        tlsSocket->waitForEncrypted(5000);
    }
    auto connected = [&] { return !_stopping && socket->state() == QAbstractSocket::ConnectedState; };
    // Queues a piece once the client has taken most of what was queued; false once it is gone.
    auto send = [&](const QByteArray &piece) {
        // Waits while 256 KiB or more are queued, so a client that stops reading also stops the
        // sender. _sent counts bytes handed to the socket, without the opening from headersFor.
        while (connected() && socket->bytesToWrite() >= queuedBytes)
            socket->waitForBytesWritten(20);
        if (!connected())
            return false;
        socket->write(piece);
        _sent += piece.size();
        return true;
    };
    // Keeps the connection open, sending nothing more, until the client goes.
    auto holdUntilGone = [&] {
        while (connected())
            socket->waitForDisconnected(50);
    };

    if ((!tlsSocket || tlsSocket->isEncrypted()) && readRequestHead(*socket)) {
        socket->write(headersFor(_body, _bomb.size()));
        const QByteArray block(blockBytes, 'x');
        switch (_body) {
        case Body::EndlessChunked: {
            // The chunk size is written in hexadecimal, as chunked coding demands: 65536 becomes
            // "10000".
            const QByteArray chunk = QByteArray::number(blockBytes, 16) + "\r\n" + block + "\r\n";
            while (send(chunk)) { }
            break;
        }
        case Body::TenGiBDeclared:
            while (send(block)) { }
            break;
        case Body::GzipBomb:
            // mid shortens the last piece to what is left. The hold afterwards matters because the
            // abort at the end would discard bytes still queued.
            for (qsizetype at = 0; at < _bomb.size() && send(_bomb.mid(at, blockBytes)); at += blockBytes) { }
            holdUntilGone();
            break;
        case Body::Trickle:
            while (send("x"))
                socket->waitForDisconnected(_trickleMs);
            break;
        case Body::EndlessHeaders: {
            QByteArray lines;
            // Gathers at least 64 KiB of numbered lines once, then sends the same block over and
            // over.
            for (int line = 0; lines.size() < blockBytes; ++line)
                lines += "X-Filler-" + QByteArray::number(line) + ": " + QByteArray(64, 'x') + "\r\n";
            while (send(lines)) { }
            break;
        }
        case Body::EndlessContinues: {
            QByteArray interims;
            while (interims.size() < blockBytes)
                interims += "HTTP/1.1 100 Continue\r\n\r\n";
            while (send(interims)) { }
            break;
        }
        case Body::EndlessChunkSizeLine:
            // "10" is a chunk size of 16 in hexadecimal, but the line end that would start the
            // chunk's data does not come.
            if (send("10;extension="))
                while (send(block)) { }
            break;
        case Body::HugeHeaderLine:
            if (send("X-Huge: " + QByteArray(1024 * 1024, 'x') + "\r\n\r\n"))
                holdUntilGone();
            break;
        case Body::Silent:
            holdUntilGone();
            break;
        case Body::GoneMidway:
            if (send(block.left(1000)))
                socket->waitForBytesWritten(1000);
            break;
        }
    }
    // The socket is closed before _open goes down, so a count of zero means that no connection
    // being served is still open.
    socket->abort();
    --_open;
}
