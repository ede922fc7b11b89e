#include "widgets/LineWindowEditor.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QRectF>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

// Keys whose effect the field works out from text beyond the cursor's neighbourhood.
bool reachesPastWindow(const QKeyEvent *key)
{
    static constexpr QKeySequence::StandardKey wholeLine[] = {QKeySequence::SelectAll, QKeySequence::MoveToStartOfLine,
        QKeySequence::MoveToEndOfLine, QKeySequence::MoveToStartOfBlock, QKeySequence::MoveToEndOfBlock,
        QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine, QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine};
    for (QKeySequence::StandardKey sequence : wholeLine) {
        if (key->matches(sequence))
            return true;
    }
    return key->key() == Qt::Key_Backspace && (key->modifiers() & Qt::ControlModifier);
}

// What an input event does to the text, as the history groups it: a paste, a cut or a word
// deletion makes a step of its own even where it looks like typing or a backspace.
LineEditHistory::Action actionOf(const QEvent *event)
{
    using Action = LineEditHistory::Action;
    if (event->type() == QEvent::InputMethod)
        return Action::Typing;
    if (event->type() != QEvent::KeyPress)
        return Action::Other;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Shift+Delete cuts and Shift+Insert pastes on some desktops.
    if ((key->modifiers() & commands) || key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Cut))
        return Action::Other;
    if (key->key() == Qt::Key_Backspace)
        return Action::Backspace;
    if (key->key() == Qt::Key_Delete)
        return Action::Delete;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() ? Action::Typing : Action::Other;
}
} // namespace

std::optional<qsizetype> LineWindowEditor::lineEndFor(const QKeyEvent *key) const
{
    if (key->matches(QKeySequence::MoveToStartOfLine) || key->matches(QKeySequence::MoveToStartOfBlock))
        return 0;
    if (key->matches(QKeySequence::MoveToEndOfLine) || key->matches(QKeySequence::MoveToEndOfBlock))
        return _window.text().size();
    return std::nullopt;
}

LineWindowEditor::LineWindowEditor(QObject *parent) : QObject(parent) { }

void LineWindowEditor::setField(QQuickItem *field)
{
    if (_field == field)
        return;
    if (_field) {
        _field->removeEventFilter(this);
        disconnect(_field, nullptr, this, nullptr);
    }
    _field = field;
    if (_field) {
        _field->installEventFilter(this);
        // The field's class is not public C++: its signal is reached by name.
        connect(_field, SIGNAL(textChanged()), this, SLOT(fieldTextChanged()));
        // While a selection lasts the field holds the whole text, which may be longer than its
        // default limit of 32,767 characters.
        _field->setProperty("maximumLength", std::numeric_limits<int>::max());
        showWindowText();
    }
    emit fieldChanged();
}

void LineWindowEditor::setText(const QString &text)
{
    if (text == _window.text())
        return;
    if (_delivering) {
        _pendingText = text;
        return;
    }
    _window.setText(text, text.size());
    _history.clear();
    showWindowText();
    emit textChanged();
}

void LineWindowEditor::showWindowText()
{
    if (!_field)
        return;
    const QScopedValueRollback applying(_applying, true);
    _field->setProperty("text", _window.windowText());
}

void LineWindowEditor::select(const Selection &inWindow)
{
    const QScopedValueRollback applying(_applying, true);
    if (inWindow.anchor != inWindow.cursor)
        QMetaObject::invokeMethod(_field, "select", Q_ARG(int, int(inWindow.anchor)), Q_ARG(int, int(inWindow.cursor)));
    else
        _field->setProperty("cursorPosition", int(inWindow.cursor));
}

void LineWindowEditor::fieldTextChanged()
{
    if (_applying || !_field)
        return;
    // The field's edit began at its selection's start, or at its cursor after it (a backspace)
    // where that comes first.
    const qsizetype changedFrom = std::min(std::min(_beforeInput.anchor, _beforeInput.cursor) - _window.start(),
        qsizetype(_field->property("cursorPosition").toInt()));
    const LineWindow::Edit edit = _window.applyWindowText(_field->property("text").toString(), changedFrom);
    if (edit.removed.isEmpty() && edit.inserted.isEmpty())
        return;
    _history.record({edit, _beforeInput.anchor, _beforeInput.cursor, _inputAction});
    const qsizetype after = edit.position + edit.inserted.size();
    _beforeInput = {after, after};
    _editedInInput = true;
    emit textChanged();
    emit textEdited();
}

bool LineWindowEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The field sends itself input-method events while its text is set here (to end a
    // composition): those are its own doing, not the teacher's, and the window is mid-change.
    if (watched != _field || _delivering || _applying || !isInput(event->type()))
        return QObject::eventFilter(watched, event);
    _beforeInput = wholeSelection();
    _inputAction = actionOf(event);
    _editedInInput = false;
    QPointer<LineWindowEditor> self(this);
    if (!beforeInput(event)) {
        // The field takes the event here rather than after the filter, so that the window
        // follows what it did at once, and never from inside the field's own handlers.
        _delivering = true;
        static_cast<QObject *>(_field.data())->event(event);
        if (!self)
            return true;
        _delivering = false;
    }
    if (_field)
        afterInput();
    return true;
}

bool LineWindowEditor::beforeInput(QEvent *event)
{
    if (isComposing())
        return false;
    bool widen = false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            undoOrRedo(key->matches(QKeySequence::Undo) ? _history.undo() : _history.redo());
            key->accept();
            return true;
        }
        // A jump to an end of the line needs only that end: the window goes there, and the field
        // moves its cursor within it.
        if (_beforeInput.anchor == _beforeInput.cursor) {
            const std::optional<qsizetype> end = lineEndFor(key);
            if (end) {
                if (!_window.isWhole()) {
                    _window.centreOn(*end);
                    showWindowText();
                }
                return false;
            }
        }
        widen = reachesPastWindow(key);
        break;
    }
    case QEvent::MouseButtonDblClick:
        // The word may reach past the window; the selection keeps the window whole for a triple
        // click's Select All.
        widen = true;
        break;
    default:
        break;
    }
    if (widen && !_window.isWhole())
        reshape([this] { _window.widen(); });
    return false;
}

void LineWindowEditor::afterInput()
{
    if (isComposing())
        return;
    if (_pendingText)
        setText(*std::exchange(_pendingText, std::nullopt));
    if (!_editedInInput && wholeSelection() != _beforeInput)
        _history.separate();
    const Selection now = selection();
    if (now.anchor != now.cursor) {
        if (!_window.isWhole())
            reshape([this] { _window.widen(); });
        return;
    }
    if (_window.needsMove(now.cursor) || edgeInSight())
        reshape([this, now] { _window.centreOn(_window.start() + now.cursor); });
}

void LineWindowEditor::undoOrRedo(const std::optional<LineEditHistory::Change> &change)
{
    if (!change)
        return;
    _window.apply(change->edit, change->cursor);
    if (change->anchor != change->cursor)
        _window.widen();
    showWindowText();
    select({change->anchor - _window.start(), change->cursor - _window.start()});
    _editedInInput = true;
    emit textChanged();
    emit textEdited();
}

template <typename Change> void LineWindowEditor::reshape(Change change)
{
    const Selection before = wholeSelection();
    const qreal cursorX = _field->property("cursorRectangle").toRectF().x();
    const qsizetype oldStart = _window.start();
    const qsizetype oldLength = _window.length();
    change();
    if (_window.start() == oldStart && _window.length() == oldLength)
        return;
    showWindowText();
    select({before.anchor - _window.start(), before.cursor - _window.start()});
    keepCursorAt(cursorX);
}

bool LineWindowEditor::isComposing() const
{
    return _field && !_field->property("preeditText").toString().isEmpty();
}

LineWindowEditor::Selection LineWindowEditor::selection() const
{
    const int cursor = _field->property("cursorPosition").toInt();
    const int start = _field->property("selectionStart").toInt();
    const int end = _field->property("selectionEnd").toInt();
    if (start == end)
        return {cursor, cursor};
    return {cursor == start ? end : start, cursor};
}

LineWindowEditor::Selection LineWindowEditor::wholeSelection() const
{
    if (!_field)
        return {};
    const Selection inWindow = selection();
    return {_window.start() + inWindow.anchor, _window.start() + inWindow.cursor};
}

qreal LineWindowEditor::positionX(int position) const
{
    QRectF rectangle;
    QMetaObject::invokeMethod(_field, "positionToRectangle", Q_RETURN_ARG(QRectF, rectangle), Q_ARG(int, position));
    return rectangle.x();
}

int LineWindowEditor::positionNear(qreal x) const
{
    int low = 0;
    int high = int(_window.length());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (positionX(middle) < x)
            low = middle + 1;
        else
            high = middle;
    }
    if (low > 0 && std::abs(positionX(low - 1) - x) < std::abs(positionX(low) - x))
        return low - 1;
    return low;
}

void LineWindowEditor::keepCursorAt(qreal x)
{
    const QRectF cursor = _field->property("cursorRectangle").toRectF();
    const qreal shift = cursor.x() - x;
    if (std::abs(shift) < 0.5)
        return;
    // The field scrolls only as far as keeps a position in sight, so a position scrolled to from
    // the far side lands exactly on that edge. The old scroll had a character boundary on one of
    // its edges (typing at the end keeps the cursor on the right one); scrolling to it gives the
    // old scroll back. Positions are measured without the padding the cursor has.
    const qreal padding = cursor.x() - positionX(_field->property("cursorPosition").toInt());
    const qreal leftPadding = _field->property("leftPadding").toReal();
    const qreal left = leftPadding - padding + shift;
    const qreal right = left + _field->width() - leftPadding - _field->property("rightPadding").toReal();
    const int atLeft = positionNear(left);
    const int atRight = positionNear(right);
    const qreal offLeft = std::abs(positionX(atLeft) - left);
    const qreal offRight = std::abs(positionX(atRight) - right);
    // No boundary on either edge (right-to-left text, say): the field's own scroll stays.
    if (std::min(offLeft, offRight) > 1)
        return;
    const QScopedValueRollback applying(_applying, true);
    if (offRight <= offLeft) {
        QMetaObject::invokeMethod(_field, "ensureVisible", Q_ARG(int, 0));
        QMetaObject::invokeMethod(_field, "ensureVisible", Q_ARG(int, atRight));
    } else {
        QMetaObject::invokeMethod(_field, "ensureVisible", Q_ARG(int, int(_window.length())));
        QMetaObject::invokeMethod(_field, "ensureVisible", Q_ARG(int, atLeft));
    }
}

bool LineWindowEditor::edgeInSight() const
{
    // Positions are measured from the left of what the field shows; either end may lie on either
    // side.
    const qreal width = _field->width();
    const auto inSight = [&](int position) {
        const qreal x = positionX(position);
        return x > -width && x < 2 * width;
    };
    return (_window.start() > 0 && inSight(0))
        || (_window.end() < _window.text().size() && inSight(int(_window.length())));
}
