#pragma once

#include <QString>

#include <limits>

// A long line of text and the stretch of it (the window) that a text field is given to show and
// edit. Qt's text field shapes and lays out its whole line on every edit, so a long line is
// handed to it only around the cursor: up to `span` characters on each side of it, and a line of
// up to twice `span` whole. The window is placed anew when it has grown by a quarter span or the
// cursor comes within a quarter span of an edge with more text beyond. Positions are UTF-16
// offsets; the window's edges never cut a surrogate pair or a combining sequence. A line that
// holds right-to-left text is given whole: the field takes the paragraph's direction from the
// first strong character it holds, which in a window may not be the line's.
class LineWindow
{
public:
    // One change of the whole text: `removed` at `position` gave way to `inserted`.
    struct Edit
    {
        qsizetype position = 0;
        QString removed;
        QString inserted;

        bool operator==(const Edit &) const = default;
    };

    // 128: an edit of a window that long costs what one of a short name does, and it spans
    // several field widths even of narrow letters.
    explicit LineWindow(qsizetype span = 128);

    const QString &text() const { return _text; }
    qsizetype start() const { return _start; }
    qsizetype length() const { return _length; }
    qsizetype end() const { return _start + _length; }
    bool isWhole() const { return _start == 0 && _length == _text.size(); }
    QString windowText() const { return _text.mid(_start, _length); }

    // A new whole text, with the window placed around `cursor` (a position of the whole text).
    void setText(const QString &text, qsizetype cursor);
    // The field's text after an edit: the stretch that differs from the window's old text (past
    // their common start and end) replaces its counterpart in the whole text. Where the edit lies
    // is ambiguous in a run of equal characters ("aaa" to "aa"): `changedFrom`, a window position
    // at or before which the field's edit began (the start of its selection before the edit, or
    // its cursor after it, whichever comes first), settles it. Costs the window's length, not the
    // text's.
    Edit applyWindowText(const QString &windowText, qsizetype changedFrom = std::numeric_limits<qsizetype>::max());
    // An edit of the whole text made elsewhere (an undo, say); the window is placed around
    // `cursor` afterwards.
    void apply(const Edit &edit, qsizetype cursor);

    // Whether the window should be placed anew for a cursor at `cursor` (a position of the
    // window): it has grown well past its size, or the cursor has come near an edge beyond which
    // more text lies.
    bool needsMove(qsizetype cursor) const;
    // Places the window around `cursor` (a position of the whole text).
    void centreOn(qsizetype cursor);
    // Makes the window the whole text.
    void widen();

private:
    qsizetype _span;
    QString _text;
    qsizetype _start = 0;
    qsizetype _length = 0;
    // Set once the text holds a right-to-left character, until a new text is set.
    bool _rightToLeft = false;
};
