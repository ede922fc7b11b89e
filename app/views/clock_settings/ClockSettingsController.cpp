/*
 * Fills two drop-downs, one of date formats and one of idle times, and keeps their selections in
 * step with the app preferences. onInit builds the entry lists and then loads the stored
 * positions, in that order, because a position can only be resolved against a filled list. A
 * choice runs the other way: the position is checked, its entry becomes the selection, the
 * preferences are written, and rebuild makes the page read the properties again.
 */
#include "views/clock_settings/ClockSettingsController.h"

#include "routes/ControllerRegistry.h"
#include "utilities/PreferencesStore.h"

namespace {
// Initialising this constant is what runs addFactory; the value itself is not read, hence the
// attribute.
[[maybe_unused]] const bool registered = ControllerRegistry::addFactory<ClockSettingsController>();

// The value of the entry at a stored position; the first entry for a position outside the list,
// which this page cannot have written.
template <typename T> T entryAt(const QList<ClockSettingsController::MenuItem<T>> &items, int position)
{
    // An empty list ends up at 0 too, which is why the next statement tests isEmpty before calling
    // at. With 13 entries, 13 and -1 both become 0, while 12 stays.
    if (position < 0 || position >= items.size())
        position = 0;
    return items.isEmpty() ? T{} : items.at(position).value;
}

template <typename T> QStringList textsOf(const QList<ClockSettingsController::MenuItem<T>> &items)
{
    QStringList texts;
    for (const auto &item : items)
        texts.append(item.text);
    return texts;
}
} // namespace

ClockSettingsController::ClockSettingsController(QObject *parent)
    : ControllerWithBackground(parent), _dateFormats(DateFormatList::getDateFormatList()),
      _displayAfterOptions(DisplayTimeAfter::getDisplayTimeAfter())
{
}

void ClockSettingsController::onInit()
{
    _dropdownMenuItems = buildDropdownMenuItems(_dateFormats);
    _selectedFormat = entryAt(_dropdownMenuItems, 0);
    _dropDowntimeMenuItem = buildDropdownTimeMenuItems(_displayAfterOptions);
    _selectedTime = entryAt(_dropDowntimeMenuItem, 0);
    getTimeFormat();
    loadFormat();
}

QStringList ClockSettingsController::dateFormatTexts() const
{
    return textsOf(_dropdownMenuItems);
}

QStringList ClockSettingsController::timeTexts() const
{
    return textsOf(_dropDowntimeMenuItem);
}

QList<ClockSettingsController::MenuItem<DateFormatList>> ClockSettingsController::buildDropdownMenuItems(
    const QList<DateFormatList> &formats)
{
    QList<MenuItem<DateFormatList>> items;
    for (const DateFormatList &format : formats)
        items.append({format, format.preview});
    return items;
}

QList<ClockSettingsController::MenuItem<DisplayTimeAfter>> ClockSettingsController::buildDropdownTimeMenuItems(
    const QList<DisplayTimeAfter> &options)
{
    QList<MenuItem<DisplayTimeAfter>> items;
    for (const DisplayTimeAfter &option : options)
        items.append({option, option.label});
    return items;
}

void ClockSettingsController::getTimeFormat()
{
    _use24Hour = PreferencesStore::holdAppPreferences()->getBool(PreferenceKeys::selectedTimeFormat).value_or(false);
}

void ClockSettingsController::loadFormat()
{
    PreferencesStore *prefs = PreferencesStore::holdAppPreferences();
    // A missing preference gives 0, the first entry. The number stored is the choice's id, so an
    // id has to equal the entry's place in the list for the same format to come back.
    _selectedFormat = entryAt(_dropdownMenuItems, prefs->getInt(PreferenceKeys::dateFormatListIndex).value_or(0));
    _selectedTime = entryAt(_dropDowntimeMenuItem, prefs->getInt(PreferenceKeys::timeFormatListIndex).value_or(0));
    emit rebuild();
}

void ClockSettingsController::chooseDateFormat(int position)
{
    // The position comes from the page; one outside the list changes neither the selection nor the
    // preferences.
    if (position < 0 || position >= _dropdownMenuItems.size())
        return;
    _selectedFormat = _dropdownMenuItems.at(position).value;
    onChangedDateAFter(_selectedFormat);
}

void ClockSettingsController::chooseTimeAfter(int position)
{
    if (position < 0 || position >= _dropDowntimeMenuItem.size())
        return;
    _selectedTime = _dropDowntimeMenuItem.at(position).value;
    onChangeTimeAfter(_selectedTime);
}

void ClockSettingsController::onChangedDateAFter(const DateFormatList &choice)
{
    // Two keys are written for one choice: the id, from which loadFormat restores the selection,
    // and the pattern text itself.
    setIntFormat(choice.id, PreferenceKeys::dateFormatListIndex);
    setDateFormat(choice.pattern);
    emit rebuild();
}

void ClockSettingsController::onChangeTimeAfter(const DisplayTimeAfter &choice)
{
    // For "15 minutes" this stores 3 under the list key and 15 under the interval key.
    setIntFormat(choice.index, PreferenceKeys::timeFormatListIndex);
    setIntFormat(choice.minutes, PreferenceKeys::selectedTimeInterval);
    emit rebuild();
}

void ClockSettingsController::setIntFormat(int value, const PreferenceKeys::IntKey &key)
{
    PreferencesStore::holdAppPreferences()->setInt(key, value);
}

void ClockSettingsController::setDateFormat(const QString &pattern)
{
    PreferencesStore::holdAppPreferences()->setString(PreferenceKeys::selectedDateFormat, pattern);
}
