#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QProcess>
#include <QString>

// The camera's RTSP video on a loopback address: runs tests/support/rtsp-test-camera (Debian's
// Python with GStreamer's RTSP server), which streams a scrolling H.264 test pattern at
// rtsp://<address>:554/live/av0. Stopped when destroyed.
class RtspTestCamera : public QObject
{
    Q_OBJECT

public:
    struct Options
    {
        int port = 554;
        int width = 1280;
        int height = 720;
        int fps = 25;
        // Pictures from one key frame to the next.
        int keyFrameInterval = 25;
        // Cameras that answer PLAY and show nothing: each viewer gets this many pictures and then
        // none, its session kept open (all: -1); or RTP whose payload never decodes; or its
        // connection closed right after PLAY is answered.
        int pictures = -1;
        bool garbage = false;
        bool closeAfterPlay = false;
    };

    explicit RtspTestCamera(const QString &address, QObject *parent = nullptr);
    ~RtspTestCamera() override;

    // Starts the server and waits until it listens; false (see errorText) when it does not.
    bool start(const Options &options, int timeoutMs = 15000);
    bool start() { return start(Options()); }
    // Ends the server and every stream it serves.
    void stop();
    // Stops the server where it stands (SIGSTOP), or lets it go on: its streams fall silent
    // without their connections closing, as a camera that hangs.
    bool freeze(bool frozen);

    bool isRunning() const { return _process.state() != QProcess::NotRunning; }
    // The viewers connected now, as the server reported them (counted while the event loop runs).
    int connectedClients() const;
    // Every viewer that connected since the start, gone or not.
    int clientsInAll() const;
    QString url() const;
    QString errorText() const { return _errorText; }

private:
    QString _address;
    int _port = 554;
    QProcess _process;
    QByteArray _output;
    QString _errorText;
    bool _frozen = false;
};

Q_DECLARE_METATYPE(RtspTestCamera::Options)
