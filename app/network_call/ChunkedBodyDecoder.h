#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Takes a chunked body apart as it arrives, in pieces of any size: the data of its chunks, its
// end (the last chunk and the trailer), and its faults. A size line or trailer line may be no
// longer than a header line: a line that never ends is a fault as soon as it passes the cap.
class ChunkedBodyDecoder
{
public:
    enum class State {
        More, // the body goes on
        Done, // the last chunk and the trailer have arrived
        Malformed, // not a chunked body, or a line over the cap
    };

    // Appends the data of the chunks in `piece` to `data`.
    State take(QByteArrayView piece, QByteArray &data);

    State state() const { return _state; }
    QString error() const { return _error; }

private:
    enum class Part { SizeLine, Data, DataEnd, Trailer };

    bool takeLine(QByteArrayView &piece);
    bool endSizeLine();
    State fail(const QString &why);

    State _state = State::More;
    Part _part = Part::SizeLine;
    QByteArray _line;
    qint64 _left = 0;
    QString _error;
};
