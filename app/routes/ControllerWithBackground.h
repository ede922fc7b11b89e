#pragma once

#include "routes/Controller.h"
#include "utilities/ReactiveValue.h"

#include <QString>

// A page controller whose page draws the chosen background picture: `backgroundImage` starts as
// the default picture and takes the process-wide path when the controller is ready.
class ControllerWithBackground : public Controller
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundImage READ backgroundImage NOTIFY backgroundImageChanged)

public:
    explicit ControllerWithBackground(QObject *parent = nullptr);

    QString backgroundImage() const { return _backgroundImage; }
    void setBackgroundImage(const QString &path);
    // Copies `selectedBackgroundImagePath`.
    void getBackgroundImage();

    void onReady() override { getBackgroundImage(); }

signals:
    void backgroundImageChanged();

private:
    ReactiveValue<QString> _backgroundImage;
};
