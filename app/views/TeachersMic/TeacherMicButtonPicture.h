#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The picture area of the teacher-microphone page: whether it shows a spinner, the microphone
// with a label at every programmed button, or the static picture, and the labels themselves. It
// follows the shared button document, its loading flags, demo mode and the window.
class TeacherMicButtonPicture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QVariantList labels READ labels NOTIFY labelsChanged)

public:
    enum class Mode { Spinner, ButtonPicture, StaticPicture };
    Q_ENUM(Mode)

    explicit TeacherMicButtonPicture(QObject *parent = nullptr);

    Mode mode() const { return _mode; }
    // One map per label in drawing order, the fixed "Mute/Unmute" label last: "kind" ("alert",
    // "rows" or "mute"), "offset", "text" (alert), "alignRight" and "rows" (each "modifier",
    // "name", "icon", "gap", "nameFirst").
    QVariantList labels() const { return _labels; }

    static Mode modeFor(bool demo, bool hasLocalMicDataLoaded, bool isLoadingMicEvent, bool hasButtons);

signals:
    void modeChanged();
    void labelsChanged();

private:
    void update();

    Mode _mode = Mode::Spinner;
    QVariantList _labels;
};
