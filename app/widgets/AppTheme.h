#pragma once

#include "utilities/QmlSingleton.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// The application's theme: light green as primary colour (the default colour of indicators)
// and the text styles. The body face is Lato, bundled under assets/fonts: the designed face
// (Hind) is not shipped by Debian. Emoji come from the desktop's colour emoji face (EmojiFamily).
class AppTheme : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primaryColor READ primaryColor CONSTANT)
    Q_PROPERTY(QColor failureBarColor READ failureBarColor CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QFont displayLarge READ displayLarge CONSTANT)
    Q_PROPERTY(QFont titleLarge READ titleLarge CONSTANT)
    Q_PROPERTY(QFont bodyMedium READ bodyMedium CONSTANT)

public:
    static AppTheme *instance();
    static AppTheme *create(QQmlEngine *, QJSEngine *) { return exposeToQml(instance()); }

    // Loads the bundled faces and makes the body style the application's default font. Once
    // per process, before the first page is built.
    static void install();
    // Reads the system's font set-up (fontconfig's configuration and font caches) and looks the
    // emoji face up on a worker, for a start that lays text out before its first frame; the
    // install then finds them ready instead of reading them on its own thread.
    static void prepareAhead();

    static QColor primaryColor() { return QColor(0x8b, 0xc3, 0x4a); }
    // Every failure message bar and strip: red at 70 % opacity, under white text.
    static QColor failureBarColor() { return QColor(0xf4, 0x43, 0x36, qRound(0.7 * 255)); }
    static QString fontFamily();
    static QFont displayLarge();
    static QFont titleLarge();
    static QFont bodyMedium();

private:
    AppTheme() = default;
    static QFont face(int pixelSize);
};
