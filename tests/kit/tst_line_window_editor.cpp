/*
 * Drives a LineWindowEditor, which gives a QML TextField only a stretch of a long text, through
 * key, mouse and input-method events, and compares the editor's whole text, the field's text and
 * the window between them. Before each test and data row init() loads a fresh scene, sets a text
 * of about 3,000 characters and focuses the field, so no undo history or window position carries
 * over. Keys go to the scene's window and so reach whichever field has the focus. The last test
 * plays one script on a plain TextField too and takes its outcome as the expected one.
 */
#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "support/TestTimeouts.h"
#include "widgets/LineWindowEditor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QtTest>

#include <memory>

namespace {
// A field as the mixer's name editors are, with the whole text held by the editor.
const QByteArray fieldWithEditor = R"(
    import QtQuick
    import QtQuick.Controls.Basic
    import Veloran
    Item {
        TextField {
            id: field
            objectName: "field"
            x: 20
            y: 20
            width: 300
            font.pixelSize: 24
            selectByMouse: true
            clip: true
            leftPadding: 8
            rightPadding: 8
        }
        LineWindowEditor {
            objectName: "editor"
            field: field
        }
        // The same field without an editor, for what Qt's own field does.
        TextField {
            objectName: "plain"
            x: 20
            y: 60
            width: 300
            font.pixelSize: 24
        }
    }
)";

// About 3,000 characters of words: "room 1 room 2 …".
QString longName()
{
    QString name;
    // Whole words are added until the length reaches 3,000: the numbers 1 to 346 give 63 + 720 +
    // 2,223 = 3,006 characters, the last one a space. Each call builds the same text, so a test
    // can call it again for what init() set.
    for (int i = 1; name.size() < 3000; ++i)
        name += QStringLiteral("room %1 ").arg(i);
    return name;
}

qreal cursorX(QQuickItem *field)
{
    return field->property("cursorRectangle").toRectF().x();
}

// Where a position of the field lies on it, as the cursor there would be drawn.
qreal positionX(QQuickItem *field, int position)
{
    // The left padding is added to reach the field's own coordinates, the ones in which
    // dragSelectsWhatItCrosses() gives its mouse points. A position scrolled off to the left comes
    // out below the padding, and firstShown() searches by that.
    QRectF rectangle;
    QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, rectangle), Q_ARG(int, position));
    return rectangle.x() + field->property("leftPadding").toReal();
}
} // namespace

class TestLineWindowEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::setUpApplication(); }
    void init();
    void cleanup() { _harness.reset(); }

    void typingAtTheEndKeepsTheTextInPlace();
    void movingLeftKeepsTheTextInPlace();
    void keysThatReachPastTheWindow_data();
    void keysThatReachPastTheWindow();
    void doubleClickSelectsTheWholeWord();
    void copiesATextPastTheFieldsOwnLimit();
    void dragSelectsWhatItCrosses();
    void undoAndRedoSpanWindowMoves();
    void composingAtTheEnd();
    void homeAndEndNeedOnlyTheirEnd();
    void inputMethodStateLeftInTheField_data();
    void inputMethodStateLeftInTheField();
    void aNewTextStartsAfresh();
    void oneUndoAsInAPlainField_data();
    void oneUndoAsInAPlainField();

private:
    // Plays a script on the focused field: "key:Shift+Right" (a key sequence), "type:abc",
    // "commit:abc" (an input method's commit) or "paste:abc".
    void play(QQuickItem *field, const QStringList &script);
    void typeKeys(const QString &keys);
    QString fieldText() const { return _field->property("text").toString(); }
    // The position of the whole text first shown at the field's left.
    qsizetype firstShown() const;

    std::unique_ptr<QmlHarness> _harness;
    // Both are found in the scene that _harness loads; init() sets them anew, so they hold only
    // until cleanup() drops that scene.
    QQuickItem *_field = nullptr;
    LineWindowEditor *_editor = nullptr;
};

void TestLineWindowEditor::init()
{
    _harness = std::make_unique<QmlHarness>(QSize(400, 100));
    QVERIFY2(_harness->loadInline(fieldWithEditor), qPrintable(_harness->errors().join('\n')));
    _field = _harness->find(QStringLiteral("field"));
    _editor = qobject_cast<LineWindowEditor *>(_harness->findObject(QStringLiteral("editor")));
    // A check that fails in init() makes Qt Test skip the test function, so no test runs with a
    // null field or editor.
    QVERIFY(_field);
    QVERIFY(_editor);
    _editor->setText(longName());
    _field->forceActiveFocus();
    // The focus may arrive only after events are handled, and keys sent to the window before that
    // would not reach the field.
    TRY_VERIFY(_field->hasActiveFocus());
    _harness->settle();
}

void TestLineWindowEditor::typeKeys(const QString &keys)
{
    // Each character passes through toLatin1(), so keys must hold Latin-1 characters; the tests
    // send others as input-method commits.
    for (QChar key : keys)
        QTest::keyClick(_harness->window(), key.toLatin1());
}

void TestLineWindowEditor::typingAtTheEndKeepsTheTextInPlace()
{
    // Counts from before the first key: one letter ahead of the loop and 399 in it make the 400
    // compared at the end, so neither End nor a move of the window may signal an edit.
    QSignalSpy edited(_editor, &LineWindowEditor::textEdited);
    QVERIFY(fieldText().size() < _editor->text().size());
    QTest::keyClick(_harness->window(), Qt::Key_End);
    QTest::keyClick(_harness->window(), Qt::Key_A);
    // Taken after the first letter, with the cursor at the end of the text. Each later letter has
    // to push the text left and leave the cursor here to within half a pixel, also on the keys
    // where the window moves.
    const qreal atRightEdge = cursorX(_field);
    const qsizetype firstStart = _editor->window().start();
    QString expected = longName() + QLatin1Char('a');
    for (int key = 1; key < 400; ++key) {
        // The letters run through the alphabet, key 1 giving b, key 25 z and key 26 a, so a lost
        // or swapped character shows in the comparison.
        const char letter = char('a' + key % 26);
        QTest::keyClick(_harness->window(), letter);
        expected += QLatin1Char(letter);
        QCOMPARE(_editor->text(), expected);
        // The call to mid() has no length, so all the text from the window's start to its end must
        // be in the field while the cursor is at the end.
        QCOMPARE(fieldText(), expected.mid(_editor->window().start()));
        QVERIFY2(std::abs(cursorX(_field) - atRightEdge) < 0.5,
            qPrintable(QStringLiteral("key %1: %2 %3 start %4 len %5")
                           .arg(key)
                           .arg(cursorX(_field))
                           .arg(atRightEdge)
                           .arg(_editor->window().start())
                           .arg(_editor->window().length())));
    }
    QVERIFY2(_editor->window().start() > firstStart, "the window moved with the cursor");
    // The cap of 320 holds although the whole text has grown to 3,006 + 400 = 3,406 characters.
    QVERIFY(fieldText().size() <= 320);
    QCOMPARE(edited.size(), 400);
}

qsizetype TestLineWindowEditor::firstShown() const
{
    // Half a pixel of slack lets a character that begins right at the padding count as shown,
    // whatever the rounding.
    const qreal left = _field->property("leftPadding").toReal() - 0.5;
    int low = 0;
    int high = int(fieldText().size());
    // A binary search, which works because x does not decrease from one position to the next in
    // this left-to-right text. It ends on the first position not left of the edge, or on the
    // text's size if there is none.
    while (low < high) {
        const int middle = (low + high) / 2;
        if (positionX(_field, middle) < left)
            low = middle + 1;
        else
            high = middle;
    }
    // Positions in the field count from the window's start; adding it gives a number that can
    // still be compared after the window has moved.
    return _editor->window().start() + low;
}

void TestLineWindowEditor::movingLeftKeepsTheTextInPlace()
{
    QTest::keyClick(_harness->window(), Qt::Key_End);
    // Holds the start of the window that End brought, not its end: the last window has to lie
    // wholly before this mark.
    const qsizetype end = _editor->window().start();
    qsizetype shown = firstShown();
    // 700 presses are more than twice the 320 characters a window may hold, so the cursor, going
    // from 3,006 to 2,306, leaves the first window behind.
    for (int key = 0; key < 700; ++key) {
        QTest::keyClick(_harness->window(), Qt::Key_Left);
        const qsizetype now = firstShown();
        // One press may leave the view as it is or scroll it by a single character. If a window
        // move did not keep the scroll position, the first character shown would jump further or
        // go back to the right.
        QVERIFY2(now == shown || now == shown - 1,
            qPrintable(QStringLiteral("key %1: %2 after %3").arg(key).arg(now).arg(shown)));
        shown = now;
    }
    QVERIFY(_editor->window().end() < end);
    QCOMPARE(fieldText(), longName().mid(_editor->window().start(), _editor->window().length()));
}

void TestLineWindowEditor::keysThatReachPastTheWindow_data()
{
    QTest::addColumn<QString>("text");
    // Each int holds a key combined with its modifiers, so one list can mix plain and modified
    // keys; the test splits them with fromCombined().
    QTest::addColumn<QList<int>>("keys"); // from the end, then "X" is typed
    QTest::addColumn<QString>("expected");
    const QString name = longName();
    const QString word(3000, QLatin1Char('w'));
    QTest::newRow("Home") << name << QList<int>{Qt::Key_Home} << QLatin1Char('X') + name;
    QTest::newRow("Home, then End") << name << QList<int>{Qt::Key_Home, Qt::Key_End} << name + QLatin1Char('X');
    QTest::newRow("Shift+Home selects back to the start")
        << name << QList<int>{(Qt::ShiftModifier | Qt::Key_Home).toCombined()} << QStringLiteral("X");
    QTest::newRow("Select All") << name << QList<int>{(Qt::ControlModifier | Qt::Key_A).toCombined()}
                                << QStringLiteral("X");
    // The 400 presses go beyond the 320 characters of a window. Parentheses make a list of 400
    // equal keys, where braces would make one of two numbers. The X replaces the selection, so the
    // last 400 characters are gone.
    QTest::newRow("Shift+Left past the window's edge")
        << name << QList<int>(400, (Qt::ShiftModifier | Qt::Key_Left).toCombined())
        << name.chopped(400) + QLatin1Char('X');
    QTest::newRow("Left past the window's edge")
        << name << QList<int>(400, Qt::Key_Left) << name.chopped(400) + QLatin1Char('X') + name.right(400);
    // The word is longer than a window, so its start, at position 4 of the text, lies outside what
    // the field holds while the cursor is at the end.
    QTest::newRow("Ctrl+Left over a long word")
        << QStringLiteral("Lab ") + word << QList<int>{(Qt::ControlModifier | Qt::Key_Left).toCombined()}
        << QStringLiteral("Lab X") + word;
    QTest::newRow("Ctrl+Backspace takes a long word")
        << QStringLiteral("Lab ") + word << QList<int>{(Qt::ControlModifier | Qt::Key_Backspace).toCombined()}
        << QStringLiteral("Lab X");
}

void TestLineWindowEditor::keysThatReachPastTheWindow()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, keys);
    QFETCH(QString, expected);
    _editor->setText(text);
    QTest::keyClick(_harness->window(), Qt::Key_End);
    for (int key : keys) {
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(_harness->window(), combination.key(), combination.keyboardModifiers());
    }
    // The X shows where the cursor or the selection really ended up in the whole text: it is
    // inserted at the one or replaces the other.
    typeKeys(QStringLiteral("X"));
    QCOMPARE(_editor->text(), expected);
    QCOMPARE(fieldText(), expected.mid(_editor->window().start(), _editor->window().length()));
    // A selection or a long word may need more than a window, but once the X is typed the field
    // must be within the cap again.
    QVERIFY(_editor->window().length() <= 320);
}

void TestLineWindowEditor::doubleClickSelectsTheWholeWord()
{
    const QString word(3000, QLatin1Char('w'));
    _editor->setText(QStringLiteral("Lab ") + word);
    // Makes sure the word does not fit the field at first; otherwise the selection below would
    // prove nothing.
    QVERIFY(fieldText().size() < word.size());
    _harness->doubleClick(_field);
    // The property is the field's own, so all 3,000 letters must be in the field by now, and the
    // selection must stop at the space after Lab.
    QCOMPARE(_field->property("selectedText").toString(), word);
    typeKeys(QStringLiteral("P"));
    QCOMPARE(_editor->text(), QStringLiteral("Lab P"));
}

void TestLineWindowEditor::copiesATextPastTheFieldsOwnLimit()
{
    // 14 x 3,006 is 42,084 characters, past the 32,767 that a TextField takes by default.
    const QString name = longName().repeated(14);
    QVERIFY(name.size() > 40'000);
    _editor->setText(name);
    QTest::keyClick(_harness->window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(_harness->window(), Qt::Key_C, Qt::ControlModifier);
    // The field cannot hold this much, so the copy has to be made from the editor's whole text.
    QCOMPARE(QGuiApplication::clipboard()->text(), name);
    // End drops the selection; without it the X would replace the whole text instead of following
    // it.
    QTest::keyClick(_harness->window(), Qt::Key_End);
    typeKeys(QStringLiteral("X"));
    QCOMPARE(_editor->text(), name + QLatin1Char('X'));
}

void TestLineWindowEditor::dragSelectsWhatItCrosses()
{
    QTest::keyClick(_harness->window(), Qt::Key_End);
    // Takes the cursor from 3,006 to 2,806, so that there is text on either side of what the field
    // shows.
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(_harness->window(), Qt::Key_Left);
    _harness->settle();
    QVERIFY(!_editor->window().isWhole());
    const qreal y = _field->height() / 2;
    const QPointF from(60, y);
    const QPointF to(250, y);
    _harness->drag(_field, from, to);
    // During the drag the field comes to hold the whole text. From then on its positions are
    // positions in that text, which is why start and end can index the name below.
    QVERIFY(_editor->window().isWhole());
    const int start = _field->property("selectionStart").toInt();
    const int end = _field->property("selectionEnd").toInt();
    QVERIFY(end - start > 5);
    // Where the drag began and ended on the screen, give or take a character.
    QVERIFY2(std::abs(positionX(_field, start) - from.x()) < 15, qPrintable(QString::number(positionX(_field, start))));
    QVERIFY2(std::abs(positionX(_field, end) - to.x()) < 15, qPrintable(QString::number(positionX(_field, end))));

    // Both ends were read before the cut, which removes the selection and lets the field go back
    // to a part of the text.
    QTest::keyClick(_harness->window(), Qt::Key_X, Qt::ControlModifier);
    const QString name = longName();
    QCOMPARE(QGuiApplication::clipboard()->text(), name.mid(start, end - start));
    QCOMPARE(_editor->text(), name.left(start) + name.mid(end));
    QVERIFY(!_editor->window().isWhole());
}

void TestLineWindowEditor::undoAndRedoSpanWindowMoves()
{
    QTest::keyClick(_harness->window(), Qt::Key_End);
    const qsizetype start = _editor->window().start();
    // 26 x 4 = 104 letters, enough to move the window, as the next line makes sure.
    typeKeys(QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(4));
    QVERIFY(_editor->window().start() > start);
    // A single undo takes back all 104 letters, although the window moved while they were typed,
    // and a single redo returns them with the cursor after the last.
    QTest::keyClick(_harness->window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(_editor->text(), longName());
    QTest::keyClick(_harness->window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(_editor->text(), longName() + QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(4));
    QCOMPARE(_field->property("cursorPosition").toInt(), fieldText().size());
}

void TestLineWindowEditor::composingAtTheEnd()
{
    QTest::keyClick(_harness->window(), Qt::Key_End);
    // Typed up to where one more character would move the window.
    for (;;) {
        // The trial is made on a copy, with one x more in its text and the cursor behind it, so
        // the editor's own window is not touched.
        LineWindow probe = _editor->window();
        probe.applyWindowText(fieldText() + QLatin1Char('x'));
        if (probe.needsMove(probe.length()))
            break;
        typeKeys(QStringLiteral("x"));
    }
    const QString before = _editor->text();
    const qsizetype start = _editor->window().start();
    // An input method commits a character and goes on composing the next in one event: the
    // window stays while the composition lasts, which moving it would cancel.
    QInputMethodEvent composing(QStringLiteral("k"), {});
    composing.setCommitString(QStringLiteral("\u304B"));
    QCoreApplication::sendEvent(_field, &composing);
    QCOMPARE(_field->property("preeditText").toString(), QStringLiteral("k"));
    // The k is only the field's preedit; of this event the editor's text gains just the committed
    // character.
    QCOMPARE(_editor->text(), before + QStringLiteral("\u304B"));
    QCOMPARE(_editor->window().start(), start);

    // No preedit comes with this commit, so the composition ends and the window can make the move
    // that was held back.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u3093"));
    QCoreApplication::sendEvent(_field, &commit);
    QCOMPARE(_field->property("preeditText").toString(), QString());
    QCOMPARE(_editor->text(), before + QStringLiteral("\u304B\u3093"));
    QVERIFY(_editor->window().start() > start);
}

void TestLineWindowEditor::homeAndEndNeedOnlyTheirEnd()
{
    const QString name = longName();
    QTest::keyClick(_harness->window(), Qt::Key_Home);
    QCOMPARE(_editor->window().start(), 0);
    // Home needs just a window at the start and End one at the end: neither may load the whole
    // text, as a drag does.
    QVERIFY(!_editor->window().isWhole());
    QCOMPARE(_field->property("cursorPosition").toInt(), 0);
    QTest::keyClick(_harness->window(), Qt::Key_End);
    QCOMPARE(_editor->window().end(), name.size());
    QVERIFY(!_editor->window().isWhole());
    QCOMPARE(_field->property("cursorPosition").toInt(), fieldText().size());
    typeKeys(QStringLiteral("X"));
    QCOMPARE(_editor->text(), name + QLatin1Char('X'));
}

void TestLineWindowEditor::inputMethodStateLeftInTheField_data()
{
    // The keys are pressed with the cursor right after the committed letter. They move the cursor
    // or select, and none of them edits.
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("End") << QList<int>{Qt::Key_End};
    QTest::newRow("Home") << QList<int>{Qt::Key_Home};
    QTest::newRow("Select All, then End") << QList<int>{(Qt::ControlModifier | Qt::Key_A).toCombined(), Qt::Key_End};
    QTest::newRow("Ctrl+Right") << QList<int>{(Qt::ControlModifier | Qt::Key_Right).toCombined()};
}

// An input method that marks even an empty composition with a format or a cursor leaves the
// field with a state of its own, which it ends by sending itself an input-method event whenever
// its text is set here: that event is the field's, not the teacher's.
void TestLineWindowEditor::inputMethodStateLeftInTheField()
{
    QFETCH(QList<int>, keys);
    QTest::keyClick(_harness->window(), Qt::Key_Home);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QInputMethodEvent commit(QString(), {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 0, underline)});
    commit.setCommitString(QStringLiteral("\u00E9"));
    QCoreApplication::sendEvent(_field, &commit);
    const QString expected = QStringLiteral("\u00E9") + longName();
    QCOMPARE(_editor->text(), expected);
    // Created after the commit, which is an edit itself, so that only signals caused by the keys
    // are counted.
    QSignalSpy edited(_editor, &LineWindowEditor::textEdited);
    for (int key : keys) {
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(_harness->window(), combination.key(), combination.keyboardModifiers());
    }
    QCOMPARE(_editor->text(), expected);
    // If the field's own event changed its text behind the editor's back, the two would differ
    // here.
    QCOMPARE(fieldText(), _editor->window().windowText());
    QCOMPARE(edited.size(), 0);
}

void TestLineWindowEditor::aNewTextStartsAfresh()
{
    QTest::keyClick(_harness->window(), Qt::Key_Home);
    typeKeys(QStringLiteral("abc"));
    // Created after abc is typed, so it counts what setText() and the undo signal, which has to be
    // nothing.
    QSignalSpy edited(_editor, &LineWindowEditor::textEdited);
    _editor->setText(QStringLiteral("USB"));
    QCOMPARE(fieldText(), QStringLiteral("USB"));
    QCOMPARE(_field->property("cursorPosition").toInt(), 3);
    // There is nothing to undo, since a new text drops the history: neither abc nor the long name
    // may come back.
    QTest::keyClick(_harness->window(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(_editor->text(), QStringLiteral("USB"));
    QCOMPARE(edited.size(), 0);
}

void TestLineWindowEditor::play(QQuickItem *field, const QStringList &script)
{
    for (const QString &step : script) {
        // The first colon alone splits a step, so an argument may contain colons itself.
        const qsizetype colon = step.indexOf(QLatin1Char(':'));
        const QString what = step.left(colon);
        const QString argument = step.mid(colon + 1);
        if (what == QLatin1String("key")) {
            // A key sequence can hold several combinations; a step uses the first.
            const QKeyCombination key = QKeySequence::fromString(argument)[0];
            QTest::keyClick(_harness->window(), key.key(), key.keyboardModifiers());
        } else if (what == QLatin1String("type")) {
            typeKeys(argument);
        } else if (what == QLatin1String("commit")) {
            QInputMethodEvent commit;
            commit.setCommitString(argument);
            // Goes straight to the field, whereas keys go to the window and reach the focused
            // item. The field must therefore have the focus before its script is played.
            QCoreApplication::sendEvent(field, &commit);
        } else if (what == QLatin1String("paste")) {
            QGuiApplication::clipboard()->setText(argument);
            QTest::keyClick(_harness->window(), Qt::Key_V, Qt::ControlModifier);
        } else {
            // Ends the script and fails the test, so a misspelt step is not passed over.
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
    }
}

void TestLineWindowEditor::oneUndoAsInAPlainField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("script");
    const QString home = QStringLiteral("key:Home"), end = QStringLiteral("key:End");
    const QString del = QStringLiteral("key:Delete"), backspace = QStringLiteral("key:Backspace");
    const QString right = QStringLiteral("key:Right"), selectRight = QStringLiteral("key:Shift+Right");
    QTest::newRow("deletions in a run of spaces") << QStringLiteral("    foo") << QStringList{home, del, del, del};
    // Right pressed four times puts the cursor at 4, between the second and the third space; two
    // backspaces then leave two spaces and the cursor at 2.
    QTest::newRow("backspaces in a run of spaces")
        << QStringLiteral("ab    cd") << QStringList{home, right, right, right, right, backspace, backspace};
    // Each accented letter is two QChars, an e and its mark, so the text counts 7 units but only
    // four letters.
    QTest::newRow("deletions of letters with combining marks")
        << QStringLiteral("e\u0301e\u0301e\u0301x") << QStringList{home, del, del, del};
    QTest::newRow("input-method commits") << QStringLiteral(
        "x") << QStringList{end, QStringLiteral("commit:ab"), QStringLiteral("commit:cd"), QStringLiteral("commit:ef")};
    QTest::newRow("a one-character paste after typing")
        << QStringLiteral("x") << QStringList{end, QStringLiteral("type:ab"), QStringLiteral("paste:Q")};
    // Backspace leaves "ab c" and Ctrl+Backspace then takes the c: each removes one character, but
    // by a different command.
    QTest::newRow("a one-letter word deleted after a backspace")
        << QStringLiteral("ab cx") << QStringList{end, backspace, QStringLiteral("key:Ctrl+Backspace")};
    // The a replaces the selected "ab" and gives "xay", which from the text alone looks as if only
    // the b had been deleted. The script ends with "xacdy".
    QTest::newRow("a selection typed over with its own first letter")
        << QStringLiteral("xaby") << QStringList{home, right, selectRight, selectRight, QStringLiteral("type:acd")};
    // After the first h the text is "hhello", whether the h went in before or after the old one;
    // only the cursor tells them apart. The script ends with "hihello".
    QTest::newRow("typed before the same letter")
        << QStringLiteral("hello") << QStringList{home, QStringLiteral("type:hi")};
}

void TestLineWindowEditor::oneUndoAsInAPlainField()
{
    QFETCH(QString, text);
    QFETCH(QStringList, script);
    // The text the script leaves, then the text and the cursor after one undo.
    const auto undoOnce = [this, &script](QQuickItem *field) {
        // The focus has to move first, since the script's keys and the undo go to whichever field
        // has it.
        field->forceActiveFocus();
        play(field, script);
        const QString edited = field->property("text").toString();
        QTest::keyClick(_harness->window(), Qt::Key_Z, Qt::ControlModifier);
        return QStringList{edited, field->property("text").toString(), field->property("cursorPosition").toString()};
    };
    QQuickItem *plain = _harness->find(QStringLiteral("plain"));
    QVERIFY(plain);
    plain->setProperty("text", text);
    const QStringList expected = undoOnce(plain);
    _editor->setText(text);
    // The field's text and cursor compare directly with the plain field's because texts this short
    // are held whole.
    QCOMPARE(undoOnce(_field), expected);
    // The field alone could match while the editor had missed the undo, so the whole text is
    // compared as well.
    QCOMPARE(_editor->text(), expected.at(1));
}

QTEST_MAIN(TestLineWindowEditor)
#include "tst_line_window_editor.moc"
