// How texts from outside stand beside the program's own words, and how emoji are drawn.

#include "support/QmlHarness.h"
#include "support/TestEnvironment.h"
#include "utilities/IsolatedText.h"
#include "widgets/AppTheme.h"
#include "widgets/EmojiFamily.h"
#include "widgets/mic_widgets/MicrophoneDisplay.h"

#include <QImage>
#include <QQuickItem>
#include <QTest>

namespace {
const QString fsi(QChar(0x2068));
const QString pdi(QChar(0x2069));

// Pixels of clear colour (not white, grey or black) in the region.
int colouredPixels(const QImage &image, const QRect &region)
{
    int coloured = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.hsvSaturation() > 100 && pixel.value() > 60)
                ++coloured;
        }
    return coloured;
}
} // namespace

class TestTextFaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnvironment::setUpApplication();
        // As a signed-in start does: the fonts' set-up and the emoji face are read on a worker,
        // and the faces' install waits for it.
        AppTheme::prepareAhead();
    }

    void isolatedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("isolated");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("left to right stays as it is") << QStringLiteral("V2.1 (beta)") << QStringLiteral("V2.1 (beta)");
        QTest::newRow("emoji and CJK stay") << QStringLiteral("\U0001F600\u65e5") << QStringLiteral("\U0001F600\u65e5");
        QTest::newRow("an unclosed override is dropped") << QStringLiteral("2.1\u202E") << QStringLiteral("2.1");
        QTest::newRow("embeddings and isolates are dropped")
            << QStringLiteral("\u202Aa\u202Bb\u202Cc\u202Dd\u2066e\u2067f\u2068g\u2069") << QStringLiteral("abcdefg");
        QTest::newRow("a stray closing isolate is dropped") << QStringLiteral("x\u2069y") << QStringLiteral("xy");
        QTest::newRow("a right-to-left mark stays, isolated")
            << QStringLiteral("a\u200Fb") << fsi + QStringLiteral("a\u200Fb") + pdi;
        QTest::newRow("a left-to-right mark stays") << QStringLiteral("a\u200Eb") << QStringLiteral("a\u200Eb");
        QTest::newRow("Hebrew is isolated")
            << QStringLiteral("\u05e9\u05dc\u05d5\u05dd 1") << fsi + QStringLiteral("\u05e9\u05dc\u05d5\u05dd 1") + pdi;
        QTest::newRow("Arabic with its override dropped") << QStringLiteral(
            "\u202E\u0645\u0631\u062d\u0628\u0627") << fsi + QStringLiteral("\u0645\u0631\u062d\u0628\u0627") + pdi;
        QTest::newRow("Arabic-Indic digits are isolated")
            << QStringLiteral("\u0661\u0662") << fsi + QStringLiteral("\u0661\u0662") + pdi;
        QTest::newRow("right to left beyond the BMP")
            << QStringLiteral("\U00010800") << fsi + QStringLiteral("\U00010800") + pdi;
        QTest::newRow("a lone surrogate is kept")
            << QStringLiteral("a") + QChar(0xD800) << QStringLiteral("a") + QChar(0xD800);
    }

    void isolatedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, isolated);
        QCOMPARE(IsolatedText::of(text), isolated);
    }

    // A firmware text with an override reverses none of the words after it on its row.
    void deviceTextsKeepTheirRowsWords()
    {
        QCOMPARE(MicrophoneDisplay::rowSubtitle(QStringLiteral("2.1\u202E")),
            QStringLiteral("US V2.1 | Mute when leaving room: Off"));
        QCOMPARE(MicrophoneDisplay::rowSubtitle(QStringLiteral("\u05d0")),
            QStringLiteral("US V") + fsi + QStringLiteral("\u05d0") + pdi
                + QStringLiteral(" | Mute when leaving room: Off"));
        QCOMPARE(MicrophoneDisplay::rowTitle(QStringLiteral("\u202ERoom 4"), QStringLiteral("Teacher")),
            QStringLiteral("Room 4 Teacher"));
    }

    // An emoji that another face has in monochrome (DejaVu Sans has U+1F600) comes from the colour
    // face like the others, in a label and in a text field alike.
    void everyEmojiInColour()
    {
        QVERIFY2(!EmojiFamily::name().isEmpty(), "no colour emoji face on this desktop");
        QmlHarness harness(QSize(400, 200));
        QVERIFY(harness.loadInline(R"(
            import QtQuick
            import QtQuick.Controls.Basic
            Rectangle {
                color: "black"
                Text {
                    objectName: "label"
                    text: "😀🎥 Tür"
                    color: "white"
                    font.pixelSize: 48
                }
                TextField {
                    objectName: "field"
                    y: 100
                    width: 300
                    text: "😀🎥 Tür"
                    color: "white"
                    font.pixelSize: 48
                    background: null
                    padding: 0
                }
            }
        )"));
        harness.settle();
        const QImage picture = harness.grab();
        for (const char *name : {"label", "field"}) {
            QQuickItem *item = harness.find(QString::fromLatin1(name));
            QVERIFY(item);
            const QRect first = QRectF(item->mapToScene({0, 0}), QSizeF(item->height(), item->height())).toRect();
            QVERIFY2(colouredPixels(picture, first) > first.width() * first.height() / 10, name);
        }
    }
};

QTEST_MAIN(TestTextFaces)
#include "tst_text_faces.moc"
