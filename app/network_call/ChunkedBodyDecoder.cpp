/*
 * Walks a chunked body as a state machine: a size line, its data, the line break after the data,
 * and round again until a size of 0 leads to the trailer. take() copies data straight out and
 * gathers the other parts with takeLine(). The current part, the partial line and the bytes still
 * due are kept between calls, so a piece may end anywhere. Once the state is Done or Malformed,
 * further input is ignored.
 */
#include "network_call/ChunkedBodyDecoder.h"

#include "network_call/HttpResponseHead.h"

#include <limits>

ChunkedBodyDecoder::State ChunkedBodyDecoder::fail(const QString &why)
{
    _state = State::Malformed;
    _error = why;
    return _state;
}

// Gathers the current line from `piece`; true once it is whole (its line feed taken).
bool ChunkedBodyDecoder::takeLine(QByteArrayView &piece)
{
    const qsizetype end = piece.indexOf('\n');
    const qsizetype taken = end < 0 ? piece.size() : end + 1;
    _line.append(piece.first(taken));
    piece = piece.sliced(taken);
    return end >= 0;
}

bool ChunkedBodyDecoder::endSizeLine()
{
    // "1a;name=value\r\n": hexadecimal digits, then extensions, which are not used.
    qsizetype at = 0;
    qint64 size = 0;
    for (; at < _line.size(); ++at) {
        const int digit = QByteArrayView("0123456789abcdef").indexOf(char(_line[at] | 0x20));
        if (digit < 0)
            break;
        // Tested before the multiplication: up to max >> 4, size * 16 + 15 still fits in a qint64.
        if (size > (std::numeric_limits<qint64>::max() >> 4))
            return false;
        // For "1a" the size goes from 1 to 1 * 16 + 10 = 26.
        size = size * 16 + digit;
    }
    if (at == 0)
        return false;
    // In range, because the line is whole and its line feed, not being a digit, stops the loop at
    // the latest.
    const char next = _line[at];
    if (next != ';' && next != '\r' && next != '\n' && next != ' ' && next != '\t')
        return false;
    _left = size;
    _part = size == 0 ? Part::Trailer : Part::Data;
    return true;
}

ChunkedBodyDecoder::State ChunkedBodyDecoder::take(QByteArrayView piece, QByteArray &data)
{
    while (_state == State::More && !piece.isEmpty()) {
        if (_part == Part::Data) {
            const qsizetype taken = qsizetype(qMin<qint64>(_left, piece.size()));
            data.append(piece.first(taken));
            piece = piece.sliced(taken);
            _left -= taken;
            if (_left == 0)
                _part = Part::DataEnd;
            continue;
        }
        const bool whole = takeLine(piece);
        if (_line.size() > HttpHeadLimit::lineBytes)
            return fail(QStringLiteral("A chunk line is too long"));
        // The piece is used up; what came of the line stays in _line for the next call to extend.
        if (!whole)
            break;
        switch (_part) {
        case Part::SizeLine:
            if (!endSizeLine())
                return fail(QStringLiteral("A chunk size is not valid"));
            break;
        case Part::DataEnd:
            if (_line != "\r\n" && _line != "\n")
                return fail(QStringLiteral("A chunk does not end where its size says"));
            _part = Part::SizeLine;
            break;
        case Part::Trailer:
            // The trailer's fields are not used; a blank line ends the body.
            if (_line == "\r\n" || _line == "\n")
                _state = State::Done;
            break;
        case Part::Data:
            break;
        }
        _line.clear();
    }
    return _state;
}
