/*
 * Keeps device state in one object that C++ code fills through setters and QML reads through
 * properties. C++ getters return references to the held records and lists, while the QML getters
 * convert them through toJson() on each read. The setters go through four private helpers that
 * store first and signal afterwards, so an observer that reads back sees the new value. Related
 * fields are not kept in step here: whoever sets a microphone list must also set its count and
 * flags.
 */
#pragma once

#include "model_Class/CorvelEventModel.h"
#include "model_Class/CorvelEvents.h"
#include "model_Class/GlimraModel.h"
#include "model_Class/MicEventModel.h"
#include "model_Class/Micinfo.h"
#include "model_Class/MicsOptionModel.h"
#include "model_Class/SystemDeviceInfoModel.h"
#include "utilities/QmlSingleton.h"
#include "view_models/MicinfoListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;

// The device state that the base station's documents fill: one process-wide holder, observed by
// every page, of the shared fields of the document client MicEventViewModel, which fills them. A
// value notifies when it changes; setting a record or a list notifies always, since it is another
// object (only none over none stays quiet).
class MicEventStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isCorvelDeviceAvailable READ isCorvelDeviceAvailable NOTIFY isCorvelDeviceAvailableChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isSystemDeviceInfo READ isSystemDeviceInfo NOTIFY isSystemDeviceInfoChanged)
    Q_PROPERTY(bool isActiveMicAvailable READ isActiveMicAvailable NOTIFY isActiveMicAvailableChanged)
    Q_PROPERTY(bool micInfoAvailable READ micInfoAvailable NOTIFY micInfoAvailableChanged)
    Q_PROPERTY(bool hasLocalMicInfoLoaded READ hasLocalMicInfoLoaded NOTIFY hasLocalMicInfoLoadedChanged)
    Q_PROPERTY(bool isLoadingRefresh READ isLoadingRefresh NOTIFY isLoadingRefreshChanged)
    Q_PROPERTY(bool hasLocalMicOptionsLoaded READ hasLocalMicOptionsLoaded NOTIFY hasLocalMicOptionsLoadedChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(bool isMicEventAvailable READ isMicEventAvailable NOTIFY isMicEventAvailableChanged)
    Q_PROPERTY(bool hasLocalMicDataLoaded READ hasLocalMicDataLoaded NOTIFY hasLocalMicDataLoadedChanged)
    Q_PROPERTY(bool isLoadingMicEvent READ isLoadingMicEvent NOTIFY isLoadingMicEventChanged)
    Q_PROPERTY(bool isRq410BluetoothPaired READ isRq410BluetoothPaired NOTIFY isRq410BluetoothPairedChanged)
    Q_PROPERTY(int teacherMicCount READ teacherMicCount NOTIFY teacherMicCountChanged)
    Q_PROPERTY(int studentMicCount READ studentMicCount NOTIFY studentMicCountChanged)
    Q_PROPERTY(QString bluetoothPairingState READ bluetoothPairingState NOTIFY bluetoothPairingStateChanged)
    Q_PROPERTY(QVariant corvelEventModel READ corvelEventModelValue NOTIFY corvelEventModelChanged)
    Q_PROPERTY(QVariant systemDeviceInfoModel READ systemDeviceInfoModelValue NOTIFY systemDeviceInfoModelChanged)
    Q_PROPERTY(QVariant micOptionModel READ micOptionModelValue NOTIFY micOptionModelChanged)
    Q_PROPERTY(QVariant micEventResponse READ micEventResponseValue NOTIFY micEventResponseChanged)
    Q_PROPERTY(QVariant glimraModel READ glimraModelValue NOTIFY glimraModelChanged)
    Q_PROPERTY(QVariantList corvelEventList READ corvelEventListValue NOTIFY corvelEventListChanged)
    // The microphone lists, as models whose rows are the microphones' members.
    Q_PROPERTY(MicinfoListModel *micInfoList READ micInfoListModel CONSTANT)
    Q_PROPERTY(MicinfoListModel *teacherMicList READ teacherMicListModel CONSTANT)
    Q_PROPERTY(MicinfoListModel *studentMicList READ studentMicListModel CONSTANT)

public:
    // The first call creates the store and later calls return the same object until
    // resetForTesting() deletes it. The creation has no lock, so calls must come from one thread.
    static MicEventStore *instance();
    // The QML engine calls this factory to obtain the singleton, so pages and C++ code share the
    // object of instance(); both arguments are ignored.
    static MicEventStore *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    bool isCorvelDeviceAvailable() const { return _isCorvelDeviceAvailable; }
    void setIsCorvelDeviceAvailable(bool value)
    {
        assign(_isCorvelDeviceAvailable, value, &MicEventStore::isCorvelDeviceAvailableChanged);
    }
    bool isLoading() const { return _isLoading; }
    void setIsLoading(bool value) { assign(_isLoading, value, &MicEventStore::isLoadingChanged); }
    bool isSystemDeviceInfo() const { return _isSystemDeviceInfo; }
    void setIsSystemDeviceInfo(bool value)
    {
        assign(_isSystemDeviceInfo, value, &MicEventStore::isSystemDeviceInfoChanged);
    }
    bool isActiveMicAvailable() const { return _isActiveMicAvailable; }
    void setIsActiveMicAvailable(bool value)
    {
        assign(_isActiveMicAvailable, value, &MicEventStore::isActiveMicAvailableChanged);
    }
    bool micInfoAvailable() const { return _micInfoAvailable; }
    // Does not touch isActiveMicAvailable: a writer that wants the two flags to agree must call
    // both setters.
    void setMicInfoAvailable(bool value) { assign(_micInfoAvailable, value, &MicEventStore::micInfoAvailableChanged); }
    bool hasLocalMicInfoLoaded() const { return _hasLocalMicInfoLoaded; }
    void setHasLocalMicInfoLoaded(bool value)
    {
        assign(_hasLocalMicInfoLoaded, value, &MicEventStore::hasLocalMicInfoLoadedChanged);
    }
    bool isLoadingRefresh() const { return _isLoadingRefresh; }
    void setIsLoadingRefresh(bool value) { assign(_isLoadingRefresh, value, &MicEventStore::isLoadingRefreshChanged); }
    bool hasLocalMicOptionsLoaded() const { return _hasLocalMicOptionsLoaded; }
    void setHasLocalMicOptionsLoaded(bool value)
    {
        assign(_hasLocalMicOptionsLoaded, value, &MicEventStore::hasLocalMicOptionsLoadedChanged);
    }
    bool hasError() const { return _hasError; }
    void setHasError(bool value) { assign(_hasError, value, &MicEventStore::hasErrorChanged); }
    bool isMicEventAvailable() const { return _isMicEventAvailable; }
    void setIsMicEventAvailable(bool value)
    {
        assign(_isMicEventAvailable, value, &MicEventStore::isMicEventAvailableChanged);
    }
    bool hasLocalMicDataLoaded() const { return _hasLocalMicDataLoaded; }
    void setHasLocalMicDataLoaded(bool value)
    {
        assign(_hasLocalMicDataLoaded, value, &MicEventStore::hasLocalMicDataLoadedChanged);
    }
    bool isLoadingMicEvent() const { return _isLoadingMicEvent; }
    void setIsLoadingMicEvent(bool value)
    {
        assign(_isLoadingMicEvent, value, &MicEventStore::isLoadingMicEventChanged);
    }
    bool isRq410BluetoothPaired() const { return _isRq410BluetoothPaired; }
    void setIsRq410BluetoothPaired(bool value)
    {
        assign(_isRq410BluetoothPaired, value, &MicEventStore::isRq410BluetoothPairedChanged);
    }
    int teacherMicCount() const { return _teacherMicCount; }
    // Independent of teacherMicList: a list of three microphones does not make this 3, the writer
    // must pass the number itself.
    void setTeacherMicCount(int value) { assign(_teacherMicCount, value, &MicEventStore::teacherMicCountChanged); }
    int studentMicCount() const { return _studentMicCount; }
    void setStudentMicCount(int value) { assign(_studentMicCount, value, &MicEventStore::studentMicCountChanged); }
    QString bluetoothPairingState() const { return _bluetoothPairingState; }
    // The comparison is exact, so setting "notpaired" over "notpaired" is silent, while a text
    // differing only in letter case counts as a change.
    void setBluetoothPairingState(const QString &value)
    {
        assign(_bluetoothPairingState, value, &MicEventStore::bluetoothPairingStateChanged);
    }
    // The reference follows the store: after the next setter call it shows the new record or none.
    // Test it before use, and copy the record if it must outlive a change.
    const std::optional<CorvelEventModel> &corvelEventModel() const { return _corvelEventModel; }
    // Builds a new value from the record on each read, so a change QML makes to the result does
    // not reach the store.
    QVariant corvelEventModelValue() const { return recordValue(_corvelEventModel); }
    // Takes the record by value and moves it on, so a caller that passes a temporary or uses
    // std::move avoids a copy. Passing std::nullopt removes the record.
    void setCorvelEventModel(std::optional<CorvelEventModel> value)
    {
        assignRecord(_corvelEventModel, std::move(value), &MicEventStore::corvelEventModelChanged);
    }
    const std::optional<SystemDeviceInfoModel> &systemDeviceInfoModel() const { return _systemDeviceInfoModel; }
    QVariant systemDeviceInfoModelValue() const { return recordValue(_systemDeviceInfoModel); }
    void setSystemDeviceInfoModel(std::optional<SystemDeviceInfoModel> value)
    {
        assignRecord(_systemDeviceInfoModel, std::move(value), &MicEventStore::systemDeviceInfoModelChanged);
    }
    const std::optional<MicsOptionModel> &micOptionModel() const { return _micOptionModel; }
    QVariant micOptionModelValue() const { return recordValue(_micOptionModel); }
    void setMicOptionModel(std::optional<MicsOptionModel> value)
    {
        assignRecord(_micOptionModel, std::move(value), &MicEventStore::micOptionModelChanged);
    }
    const std::optional<MicEventModel> &micEventResponse() const { return _micEventResponse; }
    QVariant micEventResponseValue() const { return recordValue(_micEventResponse); }
    // Replaces the document and signals even if the new one has equal content;
    // renotifyMicEventResponse() gives the same signal without a new document.
    void setMicEventResponse(std::optional<MicEventModel> value)
    {
        assignRecord(_micEventResponse, std::move(value), &MicEventStore::micEventResponseChanged);
    }
    const std::optional<GlimraModel> &glimraModel() const { return _glimraModel; }
    QVariant glimraModelValue() const { return recordValue(_glimraModel); }
    void setGlimraModel(std::optional<GlimraModel> value)
    {
        assignRecord(_glimraModel, std::move(value), &MicEventStore::glimraModelChanged);
    }
    const QList<CorvelEvents> &corvelEventList() const { return _corvelEventList; }
    // Converts the whole list on each read, so a caller that needs several items should read it
    // once and keep the result.
    QVariantList corvelEventListValue() const { return listValue(_corvelEventList); }
    // Setting an empty list over an empty one still signals, unlike setting no record over no
    // record.
    void setCorvelEventList(QList<CorvelEvents> value)
    {
        assignList(_corvelEventList, std::move(value), &MicEventStore::corvelEventListChanged);
    }
    const QList<Micinfo> &micInfoList() const { return _micInfoList.list(); }
    // Hands out the address of a member: the caller must not delete it, and it becomes invalid
    // when the store is deleted.
    MicinfoListModel *micInfoListModel() { return &_micInfoList; }
    // Keeps the same model object and replaces its content, which is why the property can be
    // CONSTANT although the microphones change.
    void setMicInfoList(QList<Micinfo> value)
    {
        assignMics(_micInfoList, std::move(value), &MicEventStore::micInfoListChanged);
    }
    const QList<Micinfo> &teacherMicList() const { return _teacherMicList.list(); }
    MicinfoListModel *teacherMicListModel() { return &_teacherMicList; }
    // Leaves teacherMicCount and micInfoList as they are; the three microphone lists are set
    // separately.
    void setTeacherMicList(QList<Micinfo> value)
    {
        assignMics(_teacherMicList, std::move(value), &MicEventStore::teacherMicListChanged);
    }
    const QList<Micinfo> &studentMicList() const { return _studentMicList.list(); }
    MicinfoListModel *studentMicListModel() { return &_studentMicList; }
    // Leaves studentMicCount as it is, so set the count in the same step if pages show both.
    void setStudentMicList(QList<Micinfo> value)
    {
        assignMics(_studentMicList, std::move(value), &MicEventStore::studentMicListChanged);
    }

    // Empties the list inside the held record without telling observers (a fetch does this
    // before it asks again).
    void clearCorvelEventsInPlace();
    // Tells the observers of the button document once more with the same value.
    void renotifyMicEventResponse() { emit micEventResponseChanged(); }

    // Sign-out: the event lists, the device information, the light feedback, the options and the
    // microphone lists go; the counts, the flags, the button document and the cached copies stay.
    void clearForSignOut();
    // The device-information page's refresh.
    void clearForDeviceInfoRefresh();

    // Pointers and references obtained earlier, including those to the three list models, are
    // invalid after this call; fetch the store again through instance().
    static void resetForTesting();

signals:
    void isCorvelDeviceAvailableChanged();
    void isLoadingChanged();
    void isSystemDeviceInfoChanged();
    void isActiveMicAvailableChanged();
    void micInfoAvailableChanged();
    void hasLocalMicInfoLoadedChanged();
    void isLoadingRefreshChanged();
    void hasLocalMicOptionsLoadedChanged();
    void hasErrorChanged();
    void isMicEventAvailableChanged();
    void hasLocalMicDataLoadedChanged();
    void isLoadingMicEventChanged();
    void isRq410BluetoothPairedChanged();
    void teacherMicCountChanged();
    void studentMicCountChanged();
    void bluetoothPairingStateChanged();
    void corvelEventModelChanged();
    void systemDeviceInfoModelChanged();
    void micOptionModelChanged();
    void micEventResponseChanged();
    void glimraModelChanged();
    void corvelEventListChanged();
    // No property names this signal or the two after it as its NOTIFY, so bindings do not react to
    // them; they serve code that connects to them directly.
    void micInfoListChanged();
    void teacherMicListChanged();
    void studentMicListChanged();

private:
    // Private, so that instance() is the way to a store and no second one can be created by
    // callers.
    MicEventStore();

    // Used for flags, counts and the pairing state. With a count of 2, assigning 2 does nothing,
    // and assigning 3 stores it and signals once.
    template <typename T> void assign(T &field, const T &value, void (MicEventStore::*changed)())
    {
        if (field == value)
            return;
        // Must come before the signal, because directly connected slots run inside the emit and
        // read the field through its getter.
        field = value;
        // The emit keyword expands to nothing; this is a call of the signal through the member
        // pointer the setter passed.
        emit(this->*changed)();
    }
    // Does not compare contents, so a record type needs no equality operator. None to record,
    // record to record and record to none signal; none to none does not.
    template <typename T>
    void assignRecord(std::optional<T> &field, std::optional<T> value, void (MicEventStore::*changed)())
    {
        // Has to be worked out before the assignment, since afterwards the field no longer tells
        // whether a record was held.
        const bool quiet = !field && !value;
        field = std::move(value);
        if (!quiet)
            emit(this->*changed)();
    }
    // Signals unconditionally, so a slot that sets the same list again from its own handler would
    // call itself without end.
    template <typename T> void assignList(QList<T> &field, QList<T> value, void (MicEventStore::*changed)())
    {
        field = std::move(value);
        emit(this->*changed)();
    }
    void assignMics(MicinfoListModel &field, QList<Micinfo> value, void (MicEventStore::*changed)())
    {
        // The model takes the rows first, so a slot of the store's signal already finds the new
        // microphones in list().
        field.setList(std::move(value));
        emit(this->*changed)();
    }
    template <typename T> static QVariant recordValue(const std::optional<T> &record)
    {
        // A null pointer value arrives in QML as null, whereas an invalid QVariant would arrive as
        // undefined; pages can therefore test a missing record against null.
        return record ? record->toJson().toVariant() : QVariant::fromValue(nullptr);
    }
    // Keeps the order of the list, and an empty list gives an empty list rather than null.
    template <typename T> static QVariantList listValue(const QList<T> &list)
    {
        QVariantList values;
        // Allocates once for the known size instead of growing during the loop.
        values.reserve(list.size());
        for (const T &item : list)
            values.append(item.toJson().toVariant());
        return values;
    }

    bool _isCorvelDeviceAvailable = false; // the last events fetch succeeded
    bool _isLoading = false; // an events, options or light-feedback fetch is running (shared)
    bool _isSystemDeviceInfo = false; // the last device-information fetch succeeded
    bool _isActiveMicAvailable = false; // the last microphone answer had status 200
    bool _micInfoAvailable = false; // written together with isActiveMicAvailable
    bool _hasLocalMicInfoLoaded = false; // the microphone cache pass has finished
    bool _isLoadingRefresh = false; // a microphone-list refresh is running
    bool _hasLocalMicOptionsLoaded = false; // the options cache pass has finished
    bool _hasError = false; // every attempt of the last options fetch failed
    bool _isMicEventAvailable = false; // a button document is at hand (fetched or cached)
    bool _hasLocalMicDataLoaded = false; // the button cache pass found no copy or read one
    bool _isLoadingMicEvent = false; // a button fetch is running
    bool _isRq410BluetoothPaired = false; // kept for the pairing page of the other models; nothing reads it
    int _teacherMicCount = 0; // active teacher microphones
    int _studentMicCount = 0; // active student microphones
    // Starts with the value that both clearing methods set, so clearing a fresh store sends no
    // signal for it.
    QString _bluetoothPairingState = QStringLiteral("notpaired");
    // Its events can be absent even when the record is held, so check both levels before reading
    // them.
    std::optional<CorvelEventModel> _corvelEventModel;
    std::optional<SystemDeviceInfoModel> _systemDeviceInfoModel;
    std::optional<MicsOptionModel> _micOptionModel;
    // Neither clearing method touches this, so the last button document is still readable after
    // sign-out.
    std::optional<MicEventModel> _micEventResponse;
    std::optional<GlimraModel> _glimraModel;
    // Stored apart from the events inside _corvelEventModel: clearCorvelEventsInPlace() empties
    // those and leaves this list unchanged.
    QList<CorvelEvents> _corvelEventList;
    // Held by value, as are the next two, so their addresses stay the same for the life of the
    // store.
    MicinfoListModel _micInfoList;
    MicinfoListModel _teacherMicList;
    MicinfoListModel _studentMicList;
};
