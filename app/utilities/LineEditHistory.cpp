/*
 * Keeps the edits in one list split at _done: steps before it can be undone, those from it on
 * redone. record() either merges an edit into the last step or appends it, while undo() and redo()
 * move _done and hand back the edit for the caller to make. Both set _separated, so the next
 * recorded edit starts a new step.
 */
#include "utilities/LineEditHistory.h"

void LineEditHistory::record(const Step &step)
{
    // Undone steps go first: their positions would no longer fit the text after this edit.
    _steps.resize(_done);
    const Kind kind = kindOf(step);
    if (joins(step, kind)) {
        Step &last = _steps.last();
        const LineWindow::Edit &edit = step.edit;
        if (edit.removed.isEmpty()) {
            last.edit.inserted += edit.inserted;
        } else if (edit.position < last.edit.position) {
            // Backspacing runs leftwards: "c" removed at 2, then "b" at 1, becomes one step at 1
            // that removed "bc".
            last.edit.position = edit.position;
            last.edit.removed.prepend(edit.removed);
        } else {
            last.edit.removed += edit.removed;
        }
    } else {
        _steps.append(step);
        // Not updated on a join, so a step begun over a selection keeps that kind while typing
        // extends it.
        _lastKind = kind;
    }
    _done = _steps.size();
    _separated = false;
}

LineEditHistory::Kind LineEditHistory::kindOf(const Step &step)
{
    const LineWindow::Edit &edit = step.edit;
    const bool overSelection = step.anchorBefore != step.cursorBefore;
    switch (step.action) {
    case Action::Typing:
        if (overSelection)
            return Kind::TypingOverSelection;
        return edit.removed.isEmpty() ? Kind::Typing : Kind::Other;
    case Action::Backspace:
        return !overSelection && edit.inserted.isEmpty() ? Kind::Backspace : Kind::Other;
    case Action::Delete:
        return !overSelection && edit.inserted.isEmpty() ? Kind::Delete : Kind::Other;
    case Action::Other:
        break;
    }
    return Kind::Other;
}

bool LineEditHistory::joins(const Step &step, Kind kind) const
{
    // After an undo, _lastKind may describe a step that record() has just dropped; _separated
    // keeps it from being consulted.
    if (_separated || _steps.isEmpty())
        return false;
    const LineWindow::Edit &last = _steps.last().edit;
    const LineWindow::Edit &edit = step.edit;
    switch (kind) {
    case Kind::Typing:
        // Typing on at the end of what was typed.
        return (_lastKind == Kind::Typing || _lastKind == Kind::TypingOverSelection)
            && edit.position == last.position + last.inserted.size();
    case Kind::Backspace:
        return _lastKind == Kind::Backspace && edit.position + edit.removed.size() == last.position;
    case Kind::Delete:
        return _lastKind == Kind::Delete && edit.position == last.position;
    case Kind::TypingOverSelection:
    case Kind::Other:
        break;
    }
    return false;
}

void LineEditHistory::clear()
{
    _steps.clear();
    _done = 0;
    _separated = true;
}

std::optional<LineEditHistory::Change> LineEditHistory::undo()
{
    if (!canUndo())
        return std::nullopt;
    const Step &step = _steps.at(--_done);
    _separated = true;
    // Swapping inserted and removed gives the inverse edit.
    return Change{{step.edit.position, step.edit.inserted, step.edit.removed}, step.anchorBefore, step.cursorBefore};
}

std::optional<LineEditHistory::Change> LineEditHistory::redo()
{
    if (!canRedo())
        return std::nullopt;
    const Step &step = _steps.at(_done++);
    _separated = true;
    const qsizetype after = step.edit.position + step.edit.inserted.size();
    return Change{step.edit, after, after};
}
