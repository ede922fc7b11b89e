#pragma once

#include "Controller.h"

#include <QString>

// A page controller whose page shows a background picture over the whole window: the default
// picture until the page takes the chosen one (the process-wide `selectedBackgroundImagePath`).
class BackgroundPageController : public Controller
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundImage READ backgroundImage NOTIFY backgroundImageChanged)

public:
    explicit BackgroundPageController(QObject *parent = nullptr);

    QString backgroundImage() const { return _backgroundImage; }
    // backgroundImage := the chosen background.
    Q_INVOKABLE void getBackgroundImage();

signals:
    void backgroundImageChanged();

protected:
    void setBackgroundImage(const QString &path);

private:
    QString _backgroundImage;
};
