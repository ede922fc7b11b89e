#include "utilities/LineEditHistory.h"

#include <QtTest>

namespace {
// A line edited as a field edits it, with its history.
struct Line
{
    QString text;
    LineEditHistory history;
    qsizetype anchor = 0;
    qsizetype cursor = 0;

    void edit(qsizetype position, qsizetype removed, const QString &inserted)
    {
        history.record({{position, text.mid(position, removed), inserted}, anchor, cursor});
        text.replace(position, removed, inserted);
        anchor = cursor = position + inserted.size();
    }
    void type(const QString &typed)
    {
        for (QChar c : typed)
            edit(cursor, 0, QString(c));
    }
    void backspace() { edit(cursor - 1, 1, {}); }
    void deleteForward() { edit(cursor, 1, {}); }
    void moveTo(qsizetype at)
    {
        anchor = cursor = at;
        history.separate();
    }
    bool apply(const std::optional<LineEditHistory::Change> &change)
    {
        if (!change)
            return false;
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
        line.text = QStringLiteral("Audio In 1");
        line.moveTo(8);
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

    void aReplacedSelectionComesBackSelected()
    {
        Line line;
        line.text = QStringLiteral("Audio In 1");
        line.anchor = 6;
        line.cursor = 9;
        line.edit(6, 3, QStringLiteral("X"));
        line.type(QStringLiteral("Y"));
        QCOMPARE(line.text, QStringLiteral("Audio XY1"));
        QVERIFY(line.undo());
        QCOMPARE(line.text, QStringLiteral("Audio X1"));
        QVERIFY(line.undo());
        QCOMPARE(line.text, QStringLiteral("Audio In 1"));
        QCOMPARE(line.anchor, 6);
        QCOMPARE(line.cursor, 9);
    }

    void anEditAfterAnUndoDropsWhatCouldBeRedone()
    {
        Line line;
        line.type(QStringLiteral("USB"));
        QVERIFY(line.undo());
        line.type(QStringLiteral("Mic"));
        QVERIFY(!line.history.canRedo());
        QVERIFY(line.undo());
        QCOMPARE(line.text, QString());
        QVERIFY(!line.undo());
    }
};

QTEST_APPLESS_MAIN(TestLineEditHistory)
#include "tst_line_edit_history.moc"
