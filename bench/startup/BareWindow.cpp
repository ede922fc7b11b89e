// The yardstick of the start-up benchmark: the least a Qt Quick program does to show a window of
// Veloran's size with one rectangle in it. Built a second time as bare_web_host, which starts as a
// program that hosts a web view must: a QApplication with OpenGL contexts shared, whose shared
// context is created (and the OpenGL driver loaded) on the main thread before anything else.

#ifdef BARE_WEB_HOST
#include <QApplication>
using Application = QApplication;
#else
#include <QGuiApplication>
using Application = QGuiApplication;
#endif
#include <QQuickView>

int main(int argc, char *argv[])
{
#ifdef BARE_WEB_HOST
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    Application application(argc, argv);
    QQuickView view;
    view.setTitle(QStringLiteral("Bare window"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/bench/BareWindow.qml")));
    view.resize(1100, 750);
    view.show();
    return application.exec();
}
