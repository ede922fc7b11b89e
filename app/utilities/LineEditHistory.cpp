#include "utilities/LineEditHistory.h"

void LineEditHistory::record(const Step &step)
{
    _steps.resize(_done);
    if (joins(step)) {
        Step &last = _steps.last();
        const LineWindow::Edit &edit = step.edit;
        if (edit.removed.isEmpty()) {
            last.edit.inserted += edit.inserted;
        } else if (edit.position < last.edit.position) {
            last.edit.position = edit.position;
            last.edit.removed.prepend(edit.removed);
        } else {
            last.edit.removed += edit.removed;
        }
    } else {
        _steps.append(step);
    }
    _done = _steps.size();
    _separated = false;
}

bool LineEditHistory::joins(const Step &step) const
{
    if (_separated || _steps.isEmpty() || step.anchorBefore != step.cursorBefore)
        return false;
    const LineWindow::Edit &last = _steps.last().edit;
    const LineWindow::Edit &edit = step.edit;
    // Typing on at the end of what was typed.
    if (last.removed.isEmpty() && edit.removed.isEmpty())
        return edit.position == last.position + last.inserted.size();
    if (!last.inserted.isEmpty() || !edit.inserted.isEmpty())
        return false;
    // Backspaces just before what was removed, or deletions at the same place.
    return edit.position + edit.removed.size() == last.position || edit.position == last.position;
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
