#pragma once

#include "routes/ControllerWithBackground.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// Controller of the settings screen: its background, the room name shown on the device row, and
// the opening of the pages its rows lead to.
class SettingsController : public ControllerWithBackground
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("put through the ControllerRegistry")
    Q_PROPERTY(QString roomName READ roomName NOTIFY roomNameChanged)

public:
    explicit SettingsController(QObject *parent = nullptr);

    void onReady() override;

    QString roomName() const { return _roomName; }

    void initializePrefs();

    // Pushes a page of the module; a page whose feature is not part of this build is not opened.
    Q_INVOKABLE bool openPage(const QString &page);
    // The "Background Image" row: the thumbnails are decoded while the chooser opens.
    Q_INVOKABLE bool openBackgroundImage();

signals:
    void roomNameChanged();

private:
    QString _roomName;
};
