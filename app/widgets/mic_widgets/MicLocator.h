#pragma once

#include "view_models/MicEventViewModel.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The Locate control of a microphone row: asks the base station to make that microphone signal
// itself, and tells the row while the request runs. Every outcome ends here: a request that
// fails or times out leaves a diagnostic line and the control ready again.
class MicLocator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The microphone's id; null or undefined for a microphone without one, which is never located.
    Q_PROPERTY(QVariant micId READ micId WRITE setMicId NOTIFY micIdChanged)
    Q_PROPERTY(bool locating READ locating NOTIFY locatingChanged)

public:
    explicit MicLocator(QObject *parent = nullptr);

    QVariant micId() const { return _micId; }
    void setMicId(const QVariant &micId);
    bool locating() const;

    Q_INVOKABLE void locate();

signals:
    void micIdChanged();
    void locatingChanged();
    // How the last request ended.
    void located(MicEventViewModel::LocateResult result);

private:
    std::optional<qint64> id() const;

    QVariant _micId;
    MicEventViewModel *_viewModel;
};
