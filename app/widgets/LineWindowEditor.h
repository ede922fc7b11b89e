#pragma once

#include "utilities/LineEditHistory.h"
#include "utilities/LineWindow.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QEvent;
class QKeyEvent;

// The whole text of a one-line text field (a TextField or TextInput, `field`) that gives the
// field only a window of it around the cursor (see LineWindow), so that an edit costs as much at
// the end of a long line as in a short one. The field edits, selects and composes inside the
// window as ever; after every input event it takes, the window follows: it moves when the cursor
// nears one of its edges, goes to an end of the line before Home or End, and takes in the whole
// text while a selection lasts and before a key or click that reaches past it (Shift+Home and
// Shift+End, Select All, word moves, a double click). A move keeps the text where it was on the
// screen. Undo and redo work on the whole text here, as the field's own history ends with every
// move. The field's text must not be bound or set elsewhere.
class LineWindowEditor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *field READ field WRITE setField NOTIFY fieldChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit LineWindowEditor(QObject *parent = nullptr);

    QQuickItem *field() const { return _field; }
    void setField(QQuickItem *field);
    // The whole text. Set, it replaces the field's text as setting the field's own would: the
    // cursor goes to the end and the history starts anew.
    const QString &text() const { return _window.text(); }
    void setText(const QString &text);
    const LineWindow &window() const { return _window; }

signals:
    void fieldChanged();
    void textChanged();
    // The teacher changed the text in the field.
    void textEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void fieldTextChanged();

private:
    // Where the selection starts (its anchor) and where the cursor is.
    struct Selection
    {
        qsizetype anchor = 0;
        qsizetype cursor = 0;

        bool operator==(const Selection &) const = default;
    };

    // True when the event was handled here and is not for the field.
    bool beforeInput(QEvent *event);
    // The end of the whole line that the key moves the cursor to without selecting, if it is one.
    std::optional<qsizetype> lineEndFor(const QKeyEvent *key) const;
    void afterInput();
    void undoOrRedo(const std::optional<LineEditHistory::Change> &change);
    // Changes the window with `change` and gives the field its new text, the cursor and
    // selection where they were in the whole text and the text where it was on the screen.
    template <typename Change> void reshape(Change change);
    void showWindowText();
    void select(const Selection &inWindow);
    bool isComposing() const;
    // The field's selection, in the window.
    Selection selection() const;
    Selection wholeSelection() const;
    qreal positionX(int position) const;
    // The window position whose left edge lies nearest to `x` (left-to-right text).
    int positionNear(qreal x) const;
    // Scrolls the field so that its cursor lies at `x` on the screen again.
    void keepCursorAt(qreal x);
    // Whether an inner edge of the window lies within a field's width of what the field shows.
    bool edgeInSight() const;

    QPointer<QQuickItem> _field;
    LineWindow _window;
    LineEditHistory _history;
    // The whole text's selection when the field took the input event it is handling.
    Selection _beforeInput;
    // What that input event does, for the history's grouping.
    LineEditHistory::Action _inputAction = LineEditHistory::Action::Other;
    bool _editedInInput = false;
    // Set while this object changes the field's text, so the change is not taken for an edit.
    bool _applying = false;
    // Set while the field handles an input event this object passed on to it.
    bool _delivering = false;
    // A whole text set while the field was busy, given to it once it is done.
    std::optional<QString> _pendingText;
};
