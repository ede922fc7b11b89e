/*
 * Checks how the row of preset buttons is derived from the stored presets, without a page or a
 * database. A string of flags becomes a list of presets through rows(), the list goes to
 * presetListCount, and the resulting count feeds itemKind and deleteButtonText. The tables hold
 * the expected results for lists of different length and use.
 */
#include "views/vistrel/PresetRowRules.h"

#include <QTest>

namespace {
// Rows in presetIndex order with the given isActive flags ("1100" = the first two in use).
QList<PresetModelClass> rows(const QString &active)
{
    QList<PresetModelClass> presets;
    for (int i = 0; i < active.size(); ++i) {
        PresetModelClass preset = PresetModelClass::seed(i);
        // A character other than '1' counts as not in use.
        preset.isActive = active.at(i) == QLatin1Char('1') ? 1 : 0;
        presets.append(preset);
    }
    return presets;
}
} // namespace

class TestPresetRowRules : public QObject
{
    Q_OBJECT

private slots:
    void count_data();
    void count();
    void deleteLabel_data();
    void deleteLabel();
    void labelFallsBackToTheDefaultName();
};

void TestPresetRowRules::count_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("plus");
    // Four in use plus the "+" make five.
    QTest::newRow("seeded") << "11110000" << 5 << true;
    QTest::newRow("fifth saved") << "11111000" << 6 << true;
    QTest::newRow("all in use") << "11111111" << 8 << false;
    // The "+" takes the place of the unused eighth preset, so the total stays at eight.
    QTest::newRow("seventh in use, eighth not") << "11111110" << 8 << true;
    // The position of the last preset in use decides, not the number in use: six up to the sixth,
    // then "+".
    QTest::newRow("fifth cleared, sixth in use") << "11110100" << 7 << true;
    // The first four count even when they are not in use.
    QTest::newRow("none in use, eight rows") << "00000000" << 5 << true;
    QTest::newRow("three rows, none in use") << "000" << 3 << false;
    QTest::newRow("four rows, none in use") << "0000" << 4 << false;
    QTest::newRow("empty table") << "" << 0 << false;
}

void TestPresetRowRules::count()
{
    QFETCH(QString, active);
    QFETCH(int, items);
    QFETCH(bool, plus);
    const PresetRowRules::Count count = PresetRowRules::presetListCount(rows(active));
    QCOMPARE(count.visiblePresetCount, items);
    QCOMPARE(count.isPlusShown, plus);
    // Only the last item can be "+".
    for (int i = 0; i < items; ++i) {
        const bool isPlus = PresetRowRules::itemKind(i, count) == PresetRowRules::ItemKind::Plus;
        QCOMPARE(isPlus, plus && i == items - 1);
    }
}

void TestPresetRowRules::deleteLabel_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<int>("presetIndex");
    QTest::addColumn<QString>("label");
    QTest::newRow("seeded, first") << "11110000" << 0 << "Clear";
    QTest::newRow("seeded, fourth") << "11110000" << 3 << "Clear";
    // "Delete" belongs to the last preset shown, from the fifth on, or to the one that "+" stands
    // for.
    QTest::newRow("seeded, fifth behind +") << "11110000" << 4 << "Delete";
    QTest::newRow("fifth saved, fifth") << "11111000" << 4 << "Delete";
    QTest::newRow("fifth saved, fourth") << "11111000" << 3 << "Clear";
    QTest::newRow("all in use, eighth") << "11111111" << 7 << "Delete";
    QTest::newRow("all in use, seventh") << "11111111" << 6 << "Clear";
    // The sixth still follows, so the unused fifth is not the last one.
    QTest::newRow("sixth in use, fifth") << "11110100" << 4 << "Clear";
}

void TestPresetRowRules::deleteLabel()
{
    QFETCH(QString, active);
    QFETCH(int, presetIndex);
    QFETCH(QString, label);
    const QList<PresetModelClass> presets = rows(active);
    QCOMPARE(
        PresetRowRules::deleteButtonText(presets.at(presetIndex), PresetRowRules::presetListCount(presets)), label);
}

void TestPresetRowRules::labelFallsBackToTheDefaultName()
{
    PresetModelClass preset = PresetModelClass::seed(2);
    preset.presetActiveName = QStringLiteral("Board");
    QCOMPARE(PresetRowRules::buttonLabel(preset), QStringLiteral("Board"));
    preset.presetActiveName.clear();
    // Names count from one and indexes from zero: index 2 is "Preset 3".
    QCOMPARE(PresetRowRules::buttonLabel(preset), QStringLiteral("Preset 3"));
}

QTEST_GUILESS_MAIN(TestPresetRowRules)
#include "tst_preset_row_rules.moc"
