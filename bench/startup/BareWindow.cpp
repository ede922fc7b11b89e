// The yardstick of the start-up benchmark: the least a Qt Quick program does to show a window of
// Veloran's size with one rectangle in it.

#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQuickView view;
    view.setTitle(QStringLiteral("Bare window"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/bench/BareWindow.qml")));
    view.resize(1100, 750);
    view.show();
    return application.exec();
}
