#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

class QTcpSocket;

// The base station's HTTP server on port 80 of its own loopback address: the documents under
// "/ulmora.cgi?req=GET&path=<path>", the status pages and the microphone locator. Tests script
// the answers per path (status, body, delay, or a broken exchange) and read back every request.
class FakeBaseStationHttp : public QAbstractHttpServer
{
    Q_OBJECT

public:
    struct Reply
    {
        enum class Kind {
            Normal,
            StallAfterHeaders, // status line and headers, then nothing more
            Truncated, // promises a longer body than it sends, then closes
            CloseWithoutAnswer,
        };
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int delayMs = 0;
        Kind kind = Kind::Normal;
    };

    struct Request
    {
        QString path; // "/ulmora.cgi"
        QString query; // "req=GET&path=/events", as sent
        QString key; // the document path for "/ulmora.cgi", else the path
        QList<QPair<QByteArray, QByteArray>> headers;
        qint64 elapsedMs = 0; // since the server started
        QByteArray header(const QByteArray &name) const;
    };

    // Listens on address:80; check isListening().
    explicit FakeBaseStationHttp(const QString &address, QObject *parent = nullptr);
    bool isListening() const { return _listening; }
    // While stopped, connections to the address are refused.
    void stopListening();
    bool resumeListening();

    // Answers for one key ("/events", "/scripts/sableth.cgi", "/kmicid.cgi"), used in order; the
    // last one repeats. Unscripted keys answer 404.
    void script(const QString &key, const QList<Reply> &replies);
    void answer(const QString &key, const Reply &reply) { script(key, {reply}); }

    static Reply json(const QByteArray &body, int status = 200);
    static Reply text(const QByteArray &body, int status = 200);
    static Reply status(int code);
    static Reply broken(Reply::Kind kind, const QByteArray &body = {});

    // The clock of the requests' receive times.
    qint64 elapsedMs() const { return _clock.elapsed(); }
    const QList<Request> &requests() const { return _requests; }
    QList<Request> requestsFor(const QString &key) const;
    int count(const QString &key) const { return int(requestsFor(key).size()); }
    void clear();

    // A program that finds the network up at its start runs the recovery against the stored base
    // station before the teacher chooses anything. Before the start: answers the event list, the
    // one document the recovery asks for again after a failure, so that the recovery ends at once.
    void answerStartRecovery();
    // Once the first page shows: waits for the recovery's requests (when the network was up) and
    // forgets every request and answer so far. The models "RQ-2K" and "Q-2K" have a pairing state.
    enum class StartModel { WithoutBluetooth, WithBluetooth };
    void forgetStartRecovery(StartModel model = StartModel::WithoutBluetooth);

signals:
    void requestReceived();

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    static void send(QTcpSocket *socket, const Reply &reply);

    QHostAddress _address;
    bool _listening = false;
    QElapsedTimer _clock;
    QHash<QString, QList<Reply>> _scripts;
    QHash<QString, int> _served;
    QList<Request> _requests;
};

Q_DECLARE_METATYPE(FakeBaseStationHttp::Reply)
