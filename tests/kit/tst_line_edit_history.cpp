/*
 * Checks which edits of a text line an undo takes back together. Line plays the part of the text
 * field: its edits go through edit(), which hands each one to the history and then changes the
 * text, and undo() and redo() apply the change the history returns. Whether two edits join into
 * one step depends on their kind and place, and on whether separate() was called between them, as
 * it is when the cursor moves.
 */
#include "utilities/LineEditHistory.h"

#include <QtTest>

#include <functional>

namespace {
// A line edited as a field edits it, with its history.
struct Line
{
    QString text;
    LineEditHistory history;
    // Together with the cursor this bounds the selection; when both are equal nothing is selected.
    qsizetype anchor = 0;
    qsizetype cursor = 0;

    using Action = LineEditHistory::Action;

    void edit(qsizetype position, qsizetype removed, const QString &inserted, Action action)
    {
        // This must come before the text changes: mid() still has to read the characters about to
        // be removed, and the anchor and cursor are those an undo will restore.
        history.record({{position, text.mid(position, removed), inserted}, anchor, cursor, action});
        text.replace(position, removed, inserted);
        // The selection collapses behind the inserted text, which is where the next edit of a
        // typing run has to begin.
        anchor = cursor = position + inserted.size();
    }
    void type(const QString &typed)
    {
        // Each code unit becomes an edit of its own, so joining a word into one step is left to
        // the history.
        for (QChar c : typed)
            edit(cursor, 0, QString(c), Action::Typing);
    }
    void paste(const QString &pasted) { edit(cursor, 0, pasted, Action::Other); }
    // The cursor must be past 0, since the edit starts one place before it.
    void backspace() { edit(cursor - 1, 1, {}, Action::Backspace); }
    void deleteForward() { edit(cursor, 1, {}, Action::Delete); }
    // An input method's commit of a phrase.
    void commit(const QString &phrase) { edit(cursor, 0, phrase, Action::Typing); }
    // Delete over a character of `units` code units (a letter with its combining marks).
    void deleteCharacter(qsizetype units) { edit(cursor, units, {}, Action::Delete); }
    // A word deletion (Ctrl+Backspace): the characters before the cursor at once.
    void deleteWordBack(qsizetype length) { edit(cursor - length, length, {}, Action::Other); }
    void selectAll()
    {
        anchor = 0;
        cursor = text.size();
        // Ends the current run, so the next edit starts a new step even if it is of the same kind
        // and adjoins the last one.
        history.separate();
    }
    void moveTo(qsizetype at)
    {
        anchor = cursor = at;
        history.separate();
    }
    bool apply(const std::optional<LineEditHistory::Change> &change)
    {
        // An empty optional means there was nothing to undo or redo; text and cursor stay as they
        // are.
        if (!change)
            return false;
        // A change comes ready to apply: for an undo its removed part is what the edit put in and
        // its inserted part what the edit took out. Undo and redo can therefore share this code.
        text.replace(change->edit.position, change->edit.removed.size(), change->edit.inserted);
        anchor = change->anchor;
        cursor = change->cursor;
        return true;
    }
    bool undo() { return apply(history.undo()); }
    bool redo() { return apply(history.redo()); }
};
} // namespace

class TestLineEditHistory : public QObject
{
    Q_OBJECT

private slots:
    void typingIsOneStepUntilTheCursorMoves()
    {
        Line line;
        line.type(QStringLiteral("Lab"));
        line.moveTo(0);
        line.type(QStringLiteral("My "));
        QCOMPARE(line.text, QStringLiteral("My Lab"));
        QVERIFY(line.undo());
        QCOMPARE(line.text, QStringLiteral("Lab"));
        // An undo puts the cursor back where the run began, here 0, while the redo below leaves it
        // behind the restored text, at 3.
        QCOMPARE(line.cursor, 0);
        QVERIFY(line.undo());
        QCOMPARE(line.text, QString());
        QVERIFY(!line.undo());
        QVERIFY(line.redo());
        QCOMPARE(line.text, QStringLiteral("Lab"));
        QCOMPARE(line.cursor, 3);
        QVERIFY(line.redo());
        QCOMPARE(line.text, QStringLiteral("My Lab"));
        QVERIFY(!line.history.canRedo());
    }

    void runsOfBackspacesAndOfDeletionsAreOneStepEach()
    {
        Line line;
        // Setting the text directly bypasses the history, so the starting text is not a step that
        // could be undone.
        line.text = QStringLiteral("Audio In 1");
        line.moveTo(8);
        // Backspaces walk down through positions 7, 6 and 5, while the deletions further on all
        // happen at 0. Both patterns have to count as one run.
        line.backspace();
        line.backspace();
        line.backspace();
        QCOMPARE(line.text, QStringLiteral("Audio 1"));
        line.moveTo(0);
        line.deleteForward();
        line.deleteForward();
        QCOMPARE(line.text, QStringLiteral("dio 1"));
        QVERIFY(line.undo());
        QCOMPARE(line.text, QStringLiteral("Audio 1"));
        QCOMPARE(line.cursor, 0);
        QVERIFY(line.undo());
        QCOMPARE(line.text, QStringLiteral("Audio In 1"));
        QCOMPARE(line.cursor, 8);
    }

    void typingOverASelectionIsOneStepWithWhatFollows()
    {
        Line line;
        line.text = QStringLiteral("Audio In 1");
        // The selection covers "In ", positions 6 to 8. Replacing it leaves the cursor at 7, just
        // where "Y" is typed, so both edits form one step, and its undo restores the selection
        // too.
        line.anchor = 6;
        line.cursor = 9;
        line.edit(6, 3, QStringLiteral("X"), LineEditHistory::Action::Typing);
        line.type(QStringLiteral("Y"));
        QCOMPARE(line.text, QStringLiteral("Audio XY1"));
        QVERIFY(line.undo());
        QCOMPARE(line.text, QStringLiteral("Audio In 1"));
        QCOMPARE(line.anchor, 6);
        QCOMPARE(line.cursor, 9);
        QVERIFY(!line.undo());
    }

    // One undo after each sequence takes back what a plain text field's does.
    void oneUndoTakesBackWhatAPlainFieldsDoes()
    {
        // Each row starts from a fresh line with the cursor at the given place, makes its edits
        // and undoes once. Rows that mix kinds expect only the last kind to be taken back, even if
        // that edit is a single character: the kind decides, not the length.
        const struct
        {
            const char *name;
            QString before;
            qsizetype cursor;
            std::function<void(Line &)> edits;
            QString afterUndo;
        } cases[] = {
            {"select all, then type", QStringLiteral("Audio In 1"), 10,
                [](Line &l) { l.selectAll(), l.type(QStringLiteral("Piano")); }, QStringLiteral("Audio In 1")},
            {"type, then paste", QStringLiteral("Tape"), 4,
                [](Line &l) { l.type(QStringLiteral(" Deck")), l.paste(QStringLiteral(" two")); },
                QStringLiteral("Tape Deck")},
            {"paste, then type", QStringLiteral("Tape"), 4,
                [](Line &l) { l.paste(QStringLiteral(" two")), l.type(QStringLiteral("xy")); },
                QStringLiteral("Tape two")},
            {"backspace, then a word", QStringLiteral("Audio In"), 8,
                [](Line &l) { l.backspace(), l.deleteWordBack(2); }, QStringLiteral("Audio I")},
            {"backspaces, then deletions", QStringLiteral("Audio In 1"), 8,
                [](Line &l) { l.backspace(), l.backspace(), l.deleteForward(); }, QStringLiteral("Audio  1")},
            {"type, then a one-character paste", QStringLiteral("Tape"), 4,
                [](Line &l) { l.type(QStringLiteral(" Deck")), l.paste(QStringLiteral("!")); },
                QStringLiteral("Tape Deck")},
            {"backspace, then a one-letter word", QStringLiteral("ab cx"), 5,
                [](Line &l) { l.backspace(), l.deleteWordBack(1); }, QStringLiteral("ab c")},
            {"deletions of letters with combining marks", QStringLiteral("e\u0301e\u0301x"), 0,
                [](Line &l) { l.deleteCharacter(2), l.deleteCharacter(2); }, QStringLiteral("e\u0301e\u0301x")},
            {"input-method commits", QStringLiteral("x"), 1,
                [](Line &l) {
                    // Commits of several characters join like single typed ones, so one undo
                    // removes all of "abcdef".
                    l.commit(QStringLiteral("ab")), l.commit(QStringLiteral("cd")), l.commit(QStringLiteral("ef"));
                },
                QStringLiteral("x")},
            {"an emoji typed, then a letter", QStringLiteral("Music "), 6,
                [](Line &l) {
                    // The emoji is two code units, which type() would record as two edits. Here it
                    // arrives as one, and the letter after it still has to join.
                    l.edit(l.cursor, 0, QStringLiteral("\U0001F3B5"), LineEditHistory::Action::Typing),
                        l.type(QStringLiteral("!"));
                },
                QStringLiteral("Music ")},
        };
        for (const auto &row : cases) {
            Line line;
            line.text = row.before;
            line.moveTo(row.cursor);
            row.edits(line);
            QVERIFY2(line.undo(), row.name);
            QVERIFY2(line.text == row.afterUndo, qPrintable(QStringLiteral("%1: \"%2\"").arg(row.name, line.text)));
        }
    }

    void anEditAfterAnUndoDropsWhatCouldBeRedone()
    {
        Line line;
        line.type(QStringLiteral("USB"));
        QVERIFY(line.undo());
        // "USB" could still be redone at this point. A new edit discards it, since its position
        // refers to a text that no longer exists, and leaves "Mic" as the only step.
        line.type(QStringLiteral("Mic"));
        QVERIFY(!line.history.canRedo());
        QVERIFY(line.undo());
        QCOMPARE(line.text, QString());
        QVERIFY(!line.undo());
    }
};

// Neither the history nor Line needs an application object, so none is created.
QTEST_APPLESS_MAIN(TestLineEditHistory)
#include "tst_line_edit_history.moc"
