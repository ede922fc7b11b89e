#pragma once

#include "routes/ControllerWithBackground.h"
#include "utilities/DateFormatList.h"
#include "utilities/PreferenceKeys.h"
#include "views/clock_settings/DisplayTimeAfter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Controller of the clock settings: the clock's date format and the screen saver's idle time,
// each written to the preferences the moment it is chosen.
class ClockSettingsController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QStringList dateFormatTexts READ dateFormatTexts NOTIFY rebuild)
    Q_PROPERTY(QStringList timeTexts READ timeTexts NOTIFY rebuild)
    Q_PROPERTY(int selectedFormatIndex READ selectedFormatIndex NOTIFY rebuild)
    Q_PROPERTY(int selectedTimeIndex READ selectedTimeIndex NOTIFY rebuild)

public:
    // One entry of a drop-down: the choice itself and the text it shows.
    template <typename T> struct MenuItem
    {
        T value;
        QString text;
    };

    explicit ClockSettingsController(QObject *parent = nullptr);

    void onInit() override;

    bool use24Hour() const { return _use24Hour; }
    const QList<DateFormatList> &dateFormats() const { return _dateFormats; }
    const QList<DisplayTimeAfter> &displayAfterOptions() const { return _displayAfterOptions; }
    const DateFormatList &selectedFormat() const { return _selectedFormat; }
    const DisplayTimeAfter &selectedTime() const { return _selectedTime; }

    QStringList dateFormatTexts() const;
    QStringList timeTexts() const;
    int selectedFormatIndex() const { return _selectedFormat.id; }
    int selectedTimeIndex() const { return _selectedTime.index; }

    // A choice in the date box or the interval box, by its position in the box's list.
    Q_INVOKABLE void chooseDateFormat(int position);
    Q_INVOKABLE void chooseTimeAfter(int position);

    static QList<MenuItem<DateFormatList>> buildDropdownMenuItems(const QList<DateFormatList> &formats);
    static QList<MenuItem<DisplayTimeAfter>> buildDropdownTimeMenuItems(const QList<DisplayTimeAfter> &options);

    void getTimeFormat();
    // Selects the stored positions of both boxes.
    void loadFormat();
    void onChangedDateAFter(const DateFormatList &choice);
    void onChangeTimeAfter(const DisplayTimeAfter &choice);
    void setIntFormat(int value, const PreferenceKeys::IntKey &key);
    void setDateFormat(const QString &pattern);

signals:
    // The boxes show their entries and selections anew.
    void rebuild();

private:
    // Loaded from "selectedTimeFormat"; nothing shows or uses it.
    bool _use24Hour = false;
    QList<DateFormatList> _dateFormats;
    QList<MenuItem<DateFormatList>> _dropdownMenuItems;
    DateFormatList _selectedFormat;
    QList<DisplayTimeAfter> _displayAfterOptions;
    QList<MenuItem<DisplayTimeAfter>> _dropDowntimeMenuItem;
    DisplayTimeAfter _selectedTime;
};
