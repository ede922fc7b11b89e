#include "utilities/LineWindow.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
// Enough text on each side of a window edge to tell the grapheme boundaries near it.
constexpr qsizetype boundaryContext = 64;

// The grapheme boundary at `at`, or the nearest one before it (`forward` false) or after it. Only
// the text around `at` is examined, so the cost does not grow with the text.
qsizetype graphemeBoundary(const QString &text, qsizetype at, bool forward)
{
    if (at <= 0 || at >= text.size())
        return std::clamp<qsizetype>(at, 0, text.size());
    const qsizetype from = std::max<qsizetype>(0, at - boundaryContext);
    const qsizetype to = std::min(text.size(), at + boundaryContext);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(at - from);
    if (finder.isAtBoundary())
        return at;
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // The ends of the examined stretch count as boundaries for the finder; only the text's own are.
    if ((found > 0 || from == 0) && (found < to - from || to == text.size()) && found >= 0)
        return from + found;
    // A cluster longer than the context: at least keep a surrogate pair together.
    if (text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
        return forward ? at + 1 : at - 1;
    return at;
}

bool containsRightToLeft(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t character = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        switch (QChar::direction(character)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}
} // namespace

LineWindow::LineWindow(qsizetype span) : _span(std::max<qsizetype>(span, 1)) { }

void LineWindow::setText(const QString &text, qsizetype cursor)
{
    _text = text;
    _rightToLeft = containsRightToLeft(_text);
    centreOn(cursor);
}

LineWindow::Edit LineWindow::applyWindowText(const QString &windowText, qsizetype changedFrom)
{
    const QChar *old = _text.constData() + _start;
    const qsizetype shorter = std::min(_length, windowText.size());
    const qsizetype headAtMost = std::clamp<qsizetype>(changedFrom, 0, shorter);
    qsizetype head = 0;
    while (head < headAtMost && old[head] == windowText.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && old[_length - 1 - tail] == windowText.at(windowText.size() - 1 - tail))
        ++tail;
    // The changed stretch holds whole surrogate pairs.
    if (head > 0 && old[head - 1].isHighSurrogate())
        --head;
    if (tail > 0 && old[_length - tail].isLowSurrogate())
        --tail;

    Edit edit;
    edit.position = _start + head;
    edit.removed = _text.mid(edit.position, _length - head - tail);
    edit.inserted = windowText.mid(head, windowText.size() - head - tail);
    _text.replace(edit.position, edit.removed.size(), edit.inserted);
    _length = windowText.size();
    _rightToLeft = _rightToLeft || containsRightToLeft(edit.inserted);
    return edit;
}

void LineWindow::apply(const Edit &edit, qsizetype cursor)
{
    _text.replace(edit.position, edit.removed.size(), edit.inserted);
    _rightToLeft = _rightToLeft || containsRightToLeft(edit.inserted);
    centreOn(cursor);
}

bool LineWindow::needsMove(qsizetype cursor) const
{
    if (_rightToLeft)
        return !isWhole();
    const qsizetype margin = std::max<qsizetype>(_span / 4, 1);
    if (_length > 2 * _span + margin)
        return true;
    if (_start > 0 && cursor < margin)
        return true;
    return end() < _text.size() && _length - cursor < margin;
}

void LineWindow::centreOn(qsizetype cursor)
{
    const qsizetype size = _text.size();
    if (size <= 2 * _span || _rightToLeft) {
        widen();
        return;
    }
    cursor = std::clamp<qsizetype>(cursor, 0, size);
    const qsizetype from = std::clamp<qsizetype>(cursor - _span, 0, size - 2 * _span);
    _start = graphemeBoundary(_text, from, false);
    _length = graphemeBoundary(_text, from + 2 * _span, true) - _start;
}

void LineWindow::widen()
{
    _start = 0;
    _length = _text.size();
}
