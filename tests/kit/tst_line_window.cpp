/*
 * Checks a window that gives a text field only the part of a long line around the cursor.
 * setText() and centreOn() place the window; applyWindowText() compares the field's new text with
 * the old, carries the difference into the whole text and returns it as an edit in whole-text
 * positions. The window's start stays put during edits, so the caller asks needsMove() afterwards
 * and, if told to, centres the window again and reloads the field. The last test runs this cycle
 * with random edits against a plain string.
 */
#include "utilities/LineWindow.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Windows of up to 16 characters (8 on each side of the cursor); texts of up to 16 shown whole.
constexpr qsizetype span = 8;

// No character repeats, so a wrong position always shows up as a wrong character: "a" is at 0, "A"
// at 26 and "N" at 39.
const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"); // 40 characters

LineWindow windowOn(const QString &text, qsizetype cursor)
{
    LineWindow window(span);
    window.setText(text, cursor);
    return window;
}
} // namespace

// Lets an Edit be used as the type of a test data column and be fetched from it.
Q_DECLARE_METATYPE(LineWindow::Edit)

char *toString(const LineWindow::Edit &edit)
{
    // QCOMPARE prints a mismatch through this overload, and the cut at 40 keeps the 3000-character
    // paste readable. Both strings go in with one arg() call, so a "%3" inside the first is not
    // taken for a placeholder.
    return QTest::toString(QStringLiteral("at %1: \"%2\" for \"%3\"")
                               .arg(edit.position)
                               .arg(edit.inserted.left(40), edit.removed.left(40)));
}

class TestLineWindow : public QObject
{
    Q_OBJECT

private slots:
    void placement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("empty") << QString() << 0 << 0 << 0;
        // Six characters are within 2 × 8, so the window covers them all wherever the cursor is.
        QTest::newRow("short: whole") << QStringLiteral("Laptop") << 3 << 0 << 6;
        QTest::newRow("twice the span: whole") << alphabet.left(16) << 16 << 0 << 16;
        QTest::newRow("long, cursor in the middle") << alphabet << 20 << 12 << 16;
        QTest::newRow("long, cursor at the start") << alphabet << 0 << 0 << 16;
        // Eight characters before position 3 do not exist, so the window starts at 0 and still
        // takes its full 16. At the other end, cursor 40 gives 24 to 40 in the same way.
        QTest::newRow("long, cursor near the start") << alphabet << 3 << 0 << 16;
        QTest::newRow("long, cursor at the end: the last 16") << alphabet << 40 << 24 << 16;
        // Starting at 12 would split "e" from its accent (11, 12); ending at 28, a surrogate pair.
        QTest::newRow("a combining sequence at the start edge")
            << alphabet.left(11) + QStringLiteral("e\u0301") + alphabet.mid(13) << 20 << 11 << 17;
        QTest::newRow("a surrogate pair at the end edge")
            << alphabet.left(27) + emoji + alphabet.mid(29) << 20 << 12 << 17;
        // One right-to-left letter is enough to have the whole line shown, all 41 characters,
        // although it lies far from the cursor.
        QTest::newRow("right-to-left text: whole") << alphabet + QStringLiteral("\u05D0") << 20 << 0 << 41;
        // A flag is two surrogate pairs, here at 10 to 13. Starting at 12 would cut between the
        // pairs, so the window starts at 10 and runs to 28, which is 18 long.
        QTest::newRow("a flag at the start edge")
            << alphabet.left(10) + QStringLiteral("\U0001F1EB\U0001F1F7") + alphabet.mid(14) << 20 << 10 << 18;
    }

    void placement()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, start);
        QFETCH(int, length);
        const LineWindow window = windowOn(text, cursor);
        QCOMPARE(window.start(), start);
        QCOMPARE(window.length(), length);
        QCOMPARE(window.windowText(), text.mid(start, length));
        QCOMPARE(window.text(), text);
        // isWhole() depends on what is covered, not on how the window came to cover it.
        QCOMPARE(window.isWhole(), start == 0 && length == text.size());
    }

    void edits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("edited"); // the field's text after the edit
        QTest::addColumn<QString>("whole");
        QTest::addColumn<LineWindow::Edit>("edit");
        const QString mid = alphabet.mid(12, 16); // the window at cursor 20: "mnopqrstuvwxyzAB"
        QTest::newRow("first character") << QString() << 0 << QStringLiteral("U") << QStringLiteral("U")
                                         << LineWindow::Edit{0, {}, QStringLiteral("U")};
        QTest::newRow("typed at the end") << QStringLiteral("USB") << 3 << QStringLiteral("USB ")
                                          << QStringLiteral("USB ") << LineWindow::Edit{3, {}, QStringLiteral(" ")};
        QTest::newRow("typed at the start") << QStringLiteral("USB") << 0 << QStringLiteral("AUSB")
                                            << QStringLiteral("AUSB") << LineWindow::Edit{0, {}, QStringLiteral("A")};
        // The texts do not say which "a" is new. The common beginning is matched first and as far
        // as it goes, so the edit lands behind the run, at 3.
        QTest::newRow("a run of one letter: after it")
            << QStringLiteral("aaa") << 3 << QStringLiteral("aaaa") << QStringLiteral("aaaa")
            << LineWindow::Edit{3, {}, QStringLiteral("a")};
        // The common beginning "Audio " takes the space, which leaves "In " at 6 as removed.
        // Matching from the end first would give " In" at 5.
        QTest::newRow("selection typed over")
            << QStringLiteral("Audio In 1") << 10 << QStringLiteral("Audio 1") << QStringLiteral("Audio 1")
            << LineWindow::Edit{6, QStringLiteral("In "), {}};
        QTest::newRow("cleared") << QStringLiteral("USB") << 3 << QString() << QString()
                                 << LineWindow::Edit{0, QStringLiteral("USB"), {}};
        QTest::newRow("inside a window of a long text")
            << alphabet << 20 << mid.left(8) + QStringLiteral("_") + mid.mid(8)
            << alphabet.left(20) + QStringLiteral("_") + alphabet.mid(20)
            << LineWindow::Edit{20, {}, QStringLiteral("_")};
        // The edit is given in the whole text: place 0 in the window is position 12 there.
        QTest::newRow("deleted at the window's start")
            << alphabet << 20 << mid.mid(1) << alphabet.left(12) + alphabet.mid(13)
            << LineWindow::Edit{12, QStringLiteral("m"), {}};
        QTest::newRow("deleted at the window's end")
            << alphabet << 20 << mid.chopped(1) << alphabet.left(27) + alphabet.mid(28)
            << LineWindow::Edit{27, QStringLiteral("B"), {}};
        QTest::newRow("a long paste into the window")
            << alphabet << 20 << mid.left(8) + QString(3000, QLatin1Char('p')) + mid.mid(8)
            << alphabet.left(20) + QString(3000, QLatin1Char('p')) + alphabet.mid(20)
            << LineWindow::Edit{20, {}, QString(3000, QLatin1Char('p'))};
        // Both emoji share their first code unit, so a plain comparison would find a change only
        // at 2. The edit is widened to start at 1 and replace whole pairs.
        QTest::newRow("one emoji for another: the whole pair")
            << QStringLiteral("a\U0001F600b") << 3 << QStringLiteral("a\U0001F601b") << QStringLiteral("a\U0001F601b")
            << LineWindow::Edit{1, QStringLiteral("\U0001F600"), QStringLiteral("\U0001F601")};
    }

    void edits()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QString, edited);
        QFETCH(QString, whole);
        QFETCH(LineWindow::Edit, edit);
        LineWindow window = windowOn(text, cursor);
        // Taken before the edit so that the check below can show that the window stays in place,
        // even after a deletion at its very start.
        const qsizetype start = window.start();
        QCOMPARE(window.applyWindowText(edited), edit);
        QCOMPARE(window.text(), whole);
        QCOMPARE(window.start(), start);
        QCOMPARE(window.windowText(), edited);
    }

    // In a run of equal characters the texts alone cannot tell where the edit was: the field's
    // selection start before it, or its cursor after it, can.
    void editsPlacedWhereTheFieldMadeThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<int>("changedFrom");
        QTest::addColumn<LineWindow::Edit>("edit");
        // From the texts alone the three remaining spaces would match first and put the edit at 3.
        // The hint of 0 stops the matching there.
        QTest::newRow("Delete at the start of a run of spaces") << QStringLiteral("    foo") << QStringLiteral("   foo")
                                                                << 0 << LineWindow::Edit{0, QStringLiteral(" "), {}};
        QTest::newRow("Backspace inside a run of spaces") << QStringLiteral("ab    cd") << QStringLiteral("ab   cd")
                                                          << 3 << LineWindow::Edit{3, QStringLiteral(" "), {}};
        QTest::newRow("typed before the same letter")
            << QStringLiteral("hello") << QStringLiteral("hhello") << 0 << LineWindow::Edit{0, {}, QStringLiteral("h")};
        // Without the hint this would be read as deleting "b" at 2. Starting at 1 it is "ab"
        // replaced by "a".
        QTest::newRow("a selection typed over with its own first letter") << QStringLiteral(
            "xaby") << QStringLiteral("xay") << 1 << LineWindow::Edit{1, QStringLiteral("ab"), QStringLiteral("a")};
        // The hint can only bring the edit forward: 99 lies past the real difference at 3 and has
        // no effect.
        QTest::newRow("past the change: the texts decide")
            << QStringLiteral("USB") << QStringLiteral("USB ") << 99 << LineWindow::Edit{3, {}, QStringLiteral(" ")};
    }

    void editsPlacedWhereTheFieldMadeThem()
    {
        QFETCH(QString, text);
        QFETCH(QString, edited);
        QFETCH(int, changedFrom);
        QFETCH(LineWindow::Edit, edit);
        // These texts are short enough to be shown whole, so positions in the window and in the
        // text are the same.
        LineWindow window = windowOn(text, 0);
        QCOMPARE(window.applyWindowText(edited, changedFrom), edit);
        QCOMPARE(window.text(), edited);
    }

    void needsMove_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at"); // where the window was placed
        QTest::addColumn<int>("cursor"); // in the window
        QTest::addColumn<bool>("moves");
        // Windows of 16 at 40 characters: [0, 16) at 0, [12, 28) at 20, [24, 40) at 40.
        QTest::newRow("short text, at its start") << QStringLiteral("USB") << 0 << 0 << false;
        QTest::newRow("short text, at its end") << QStringLiteral("USB") << 3 << 3 << false;
        QTest::newRow("middle window, in its middle") << alphabet << 20 << 8 << false;
        // One character from the edge, with 12 more hidden before the window, the cursor is too
        // close and the window has to follow.
        QTest::newRow("middle window, near its start") << alphabet << 20 << 1 << true;
        QTest::newRow("middle window, near its end") << alphabet << 20 << 15 << true;
        // Being at the edge is no reason to move when the text itself ends there; there is nothing
        // further to show.
        QTest::newRow("first window, at the text's start") << alphabet << 0 << 0 << false;
        QTest::newRow("first window, near its end") << alphabet << 0 << 15 << true;
        QTest::newRow("last window, at the text's end") << alphabet << 40 << 16 << false;
        QTest::newRow("last window, near its start") << alphabet << 40 << 1 << true;
    }

    void needsMove()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(int, cursor);
        QFETCH(bool, moves);
        QCOMPARE(windowOn(text, at).needsMove(cursor), moves);
    }

    void aWindowGrownByTypingMoves()
    {
        LineWindow window = windowOn(alphabet, 40);
        QString field = window.windowText();
        // The cursor stays at the text's end, where nearness to the edge asks for no move. Only
        // the growing length can end this loop.
        while (!window.needsMove(field.size())) {
            field += QLatin1Char('.');
            window.applyWindowText(field);
        }
        QCOMPARE(field.size(), 19); // past 2 × 8 and a quarter span more
        // Three dots were added, so the text is 43 long and the window is placed at 27 to 43, back
        // to 16 characters.
        window.centreOn(window.end());
        QCOMPARE(window.end(), window.text().size());
        QCOMPARE(window.length(), 16);
        QVERIFY(window.text().endsWith(QStringLiteral("...")));
    }

    // Right-to-left text typed into a long line: the line is given whole from then on.
    void rightToLeftTextMakesTheWindowWhole()
    {
        LineWindow window = windowOn(alphabet, 40);
        QVERIFY(!window.isWhole());
        window.applyWindowText(window.windowText() + QStringLiteral("\u05E9"));
        // At 17 characters the window has not outgrown its limit and the cursor is at the text's
        // end, so it is the new letter alone that asks for the move.
        QVERIFY(window.needsMove(window.length()));
        window.centreOn(window.text().size());
        QVERIFY(window.isWhole());
        QVERIFY(!window.needsMove(window.length()));
        // Being whole is decided anew for each text: without right-to-left letters the long line
        // gets a window again.
        window.setText(alphabet, 40);
        QVERIFY(!window.isWhole());
    }

    void widenAndApply()
    {
        LineWindow window = windowOn(alphabet, 20);
        window.widen();
        QVERIFY(window.isWhole());
        QCOMPARE(window.windowText(), alphabet);
        // The position counts in the whole text, where "MN" is at 38 and 39. The second argument
        // is the cursor afterwards, around which the window is placed again, at 23 to 39, so the
        // widening does not last.
        window.apply({38, QStringLiteral("MN"), QStringLiteral("!")}, 39);
        QCOMPARE(window.text(), alphabet.left(38) + QStringLiteral("!"));
        QCOMPARE(window.end(), 39);
        QCOMPARE(window.length(), 16);
    }

    // A field editing only its window, with the window placed anew whenever it asks, makes the
    // same text as editing the whole text would.
    void editsThroughTheWindowMakeTheWholeText()
    {
        // The fixed seed makes each run produce the same edits, so a failure can be repeated.
        QRandomGenerator random(7);
        QString expected = alphabet + alphabet;
        LineWindow window = windowOn(expected, 40);
        QString field = window.windowText();
        // The window around 40 starts at 32, so the middle of its 16 characters, 8, is that same
        // place.
        qsizetype cursor = field.size() / 2;
        for (int step = 0; step < 4000; ++step) {
            // Of ten equally likely values, 0 inserts a run of 1 to 39 stars, 1 to 4 insert one
            // letter, 5 and 6 delete backwards, 7 deletes forwards and the rest move the cursor. A
            // deletion that has nothing to remove on its side falls through to a later branch.
            const int what = random.bounded(10);
            if (what < 5) {
                const QString typed
                    = what == 0 ? QString(random.bounded(1, 40), QLatin1Char('*')) : QStringLiteral("x");
                field.insert(cursor, typed);
                // The same edit is made in the plain string, shifted by the window's start. This
                // is valid because the start changes only when the window is centred, further
                // down.
                expected.insert(window.start() + cursor, typed);
                cursor += typed.size();
            } else if (what < 7 && cursor > 0) {
                field.remove(--cursor, 1);
                expected.remove(window.start() + cursor, 1);
            } else if (what < 8 && cursor < field.size()) {
                field.remove(cursor, 1);
                expected.remove(window.start() + cursor, 1);
            } else {
                // The upper bound is exclusive, so the move is -5 to 5 places. No text changes, so
                // the rest of the step is skipped.
                cursor = std::clamp<qsizetype>(cursor + random.bounded(-5, 6), 0, field.size());
                continue;
            }
            window.applyWindowText(field);
            QCOMPARE(window.text(), expected);
            if (window.needsMove(cursor)) {
                // The cursor is turned into a whole-text position before centring changes the
                // start, and back into a window position after it. The field must be reloaded in
                // between, or its text would no longer match the window.
                const qsizetype whole = window.start() + cursor;
                window.centreOn(whole);
                field = window.windowText();
                cursor = whole - window.start();
                QVERIFY(window.length() <= 2 * span + 1);
            }
        }
        // Makes sure the text did not shrink to a length that is shown whole, where the window
        // would have had nothing to do.
        QVERIFY(expected.size() > 2 * span);
    }
};

// The window works on strings alone, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestLineWindow)
#include "tst_line_window.moc"
