#pragma once

#include "platform/MediaKit.h"
#include "platform/MediaPlayer.h"

#include <QString>
#include <QStringList>

#include <memory>

// A player library that plays nothing: it records what the players were asked to do and lets a
// test raise a player's error event.
class RecordingMediaKit : public MediaKit
{
public:
    struct Log
    {
        QStringList calls;
        MediaPlayer::EventHandler handler;
        int players = 0;
        // What the players report as new pictures of the decoder.
        quint64 pictures = 0;
    };

    bool ensureInitialized(QString *) override { return true; }

    std::unique_ptr<MediaPlayer> createPlayer(QString *) override
    {
        ++log->players;
        return std::make_unique<Player>(log);
    }

    // The calls of all players, as "open <url>", "play", "pause", "stop".
    QStringList calls() const { return log->calls; }
    QStringList opens() const { return log->calls.filter(QStringLiteral("open ")); }
    void raiseError(const QString &message) const
    {
        if (log->handler)
            log->handler({MediaPlayer::Event::Type::Error, message});
    }

    std::shared_ptr<Log> log = std::make_shared<Log>();

private:
    class Player : public MediaPlayer
    {
    public:
        explicit Player(std::shared_ptr<Log> log) : _log(std::move(log)) { }
        ~Player() override { _log->handler = nullptr; }

        void setEventHandler(EventHandler handler) override { _log->handler = std::move(handler); }
        void open(const QString &url) override { _log->calls.append(QStringLiteral("open ") + url); }
        void play() override { _log->calls.append(QStringLiteral("play")); }
        void pause() override { _log->calls.append(QStringLiteral("pause")); }
        void stop() override { _log->calls.append(QStringLiteral("stop")); }
        // Draws nothing.
        void setPictureHandler(PictureHandler) override { }
        void setPictureSize(const QSize &) override { }
        quint64 picturesDecoded() const override { return _log->pictures; }

    private:
        std::shared_ptr<Log> _log;
    };
};
