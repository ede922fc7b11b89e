/*
 * Runs a disconnect in two stages around a single-shot timer: flags and the reset command first,
 * then the pairing-state update and the clearing of the flags. The holder is reached by property
 * and method names alone, and a name it lacks is logged while the sequence goes on.
 */
#include "BluetoothDisconnect.h"

#include "routes/ControllerRegistry.h"
#include "utilities/AppLog.h"
#include "utilities/ConnectionUtil.h"
#include "utilities/PreferencesStore.h"
#include "view_models/VolumeLevelsViewModel.h"

#include <QTimer>

BluetoothDisconnect::BluetoothDisconnect(QObject *parent) : QObject(parent) { }

QObject *BluetoothDisconnect::putHolder()
{
    ControllerRegistry *registry = ControllerRegistry::instance();
    if (QObject *registered = registry->find(QStringLiteral("BluetoothController")))
        return registered;
    return registry->put(QStringLiteral("BluetoothController"));
}

void BluetoothDisconnect::setFlag(QObject *holder, const char *name, bool value)
{
    // setProperty returns false for a name that is not a declared property, even though it then
    // adds a dynamic one. A null holder is skipped without a log entry.
    if (holder && !holder->setProperty(name, value))
        AppLog::diagnostic(QStringLiteral("Bluetooth state holder has no writable %1").arg(QLatin1String(name)));
}

void BluetoothDisconnect::run(const VolumeLevelsViewModel &commandSender, QObject *holder)
{
    if (!ConnectionUtil::hasInternetConnection())
        return;
    // The holder may be destroyed during the wait; the guarded pointer then turns null, the update
    // is skipped and finished is still emitted.
    QPointer<QObject> guarded(holder);
    setFlag(holder, "isDisconnecting", true);
    commandSender.startBluetoothReset();
    setFlag(holder, "dialogShown", false);
    if (PreferencesStore *preferences = PreferencesStore::appPreferences())
        preferences->setBool(QStringLiteral("isDialogShown"), false);

    QTimer::singleShot(_pollDelayMs, Qt::PreciseTimer, this, [this, guarded] {
        if (guarded && !QMetaObject::invokeMethod(guarded, "updateBluetoothState"))
            AppLog::diagnostic(QStringLiteral("Bluetooth state holder has no updateBluetoothState"));
        setFlag(guarded, "isPairing", false);
        setFlag(guarded, "isDisconnecting", false);
        emit finished();
    });
}
