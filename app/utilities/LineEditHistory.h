#pragma once

#include "utilities/LineWindow.h"

#include <QList>

#include <optional>

// The undo and redo steps of a line of text edited in a field that is given only a window of it
// (LineWindow): the field's own history ends whenever its text is replaced by another window.
// Steps group as the field's own do: a run of typing (keys or input-method commits), of
// backspaces or of deletions is one step until the cursor moves, and typing over a selection is
// one step with the typing that follows; anything else (a paste, a cut, a word deleted at once,
// a backspace over a selection) is a step of its own.
class LineEditHistory
{
public:
    // What the input that made an edit was.
    enum class Action { Typing, Backspace, Delete, Other };
    // One step: the edit of the whole text, where the selection's anchor and the cursor were
    // before it, and what made it.
    struct Step
    {
        LineWindow::Edit edit;
        qsizetype anchorBefore = 0;
        qsizetype cursorBefore = 0;
        Action action = Action::Other;
    };
    // What undoing or redoing a step does: the edit to make, then the selection to show.
    struct Change
    {
        LineWindow::Edit edit;
        qsizetype anchor = 0;
        qsizetype cursor = 0;
    };

    void record(const Step &step);
    // The cursor moved or the selection changed: the next edit starts a step of its own.
    void separate() { _separated = true; }
    void clear();

    bool canUndo() const { return _done > 0; }
    bool canRedo() const { return _done < _steps.size(); }
    std::optional<Change> undo();
    std::optional<Change> redo();

private:
    // What a step did, for what may join it.
    enum class Kind { Typing, TypingOverSelection, Backspace, Delete, Other };
    static Kind kindOf(const Step &step);
    bool joins(const Step &step, Kind kind) const;

    QList<Step> _steps;
    // The kind of the last step; only the last step can be joined.
    Kind _lastKind = Kind::Other;
    // Steps up to here are done; those after it can be redone.
    qsizetype _done = 0;
    bool _separated = true;
};
