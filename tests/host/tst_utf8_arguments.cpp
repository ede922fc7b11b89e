/*
 * Feeds command lines as raw bytes through the conversion and compares the results byte for byte,
 * without an application object.
 */
#include "common/Utf8Arguments.h"

#include <QByteArrayList>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

using Arguments = QByteArrayList;

class TestUtf8Arguments : public QObject
{
    Q_OBJECT

private slots:
    void afterProgramName_data();
    void afterProgramName();
};

void TestUtf8Arguments::afterProgramName_data()
{
    QTest::addColumn<Arguments>("commandLine");
    QTest::addColumn<Arguments>("expected");
    QTest::newRow("two in order, program path left out")
        << Arguments{"/opt/veloran/Veloran", "--room", "Raum 3 \xc3\xa4"} << Arguments{"--room", "Raum 3 \xc3\xa4"};
    QTest::newRow("none") << Arguments{"/opt/veloran/Veloran"} << Arguments{};
    // An argument with a bad byte becomes empty as a whole instead of being dropped, so "last"
    // stays at index 2.
    QTest::newRow("invalid byte keeps its place")
        << Arguments{"Veloran", "first", "bad\xff", "last"} << Arguments{"first", "", "last"};
    // ED A0 80 would encode U+D800, C0 AF is "/" in two bytes, and E2 82 lacks its third byte; the
    // valid four-byte character after them passes unchanged.
    QTest::newRow("surrogate, overlong, truncated") << Arguments{"Veloran", "\xed\xa0\x80", "\xc0\xaf", "\xe2\x82",
        "\xf0\x9f\x94\x8a"} << Arguments{"", "", "", "\xf0\x9f\x94\x8a"};
}

void TestUtf8Arguments::afterProgramName()
{
    QFETCH(Arguments, commandLine);
    QFETCH(Arguments, expected);
    std::vector<const char *> argv;
    // The pointers borrow the buffers of commandLine, which must outlive the call.
    for (const QByteArray &argument : std::as_const(commandLine))
        argv.push_back(argument.constData());
    Arguments converted;
    for (const std::string &argument : Utf8Arguments::afterProgramName(int(argv.size()), argv.data()))
        converted.append(QByteArray::fromStdString(argument));
    QCOMPARE(converted, expected);
}

QTEST_APPLESS_MAIN(TestUtf8Arguments)
#include "tst_utf8_arguments.moc"
