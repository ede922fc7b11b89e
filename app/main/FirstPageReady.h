#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QQuickView;

// The moment the window may first be shown: its first page can be drawn whole. The root object
// has been made, the page stack has no operation running or waiting (the start decision pushes
// the home screen while the start screen is still being made), and no picture that the scene
// shows is still being decoded (the home screen's background). Shown before, the window would
// show an empty or half-drawn page, or another page, for the frames until then. A page or
// picture not ready by the wait's cap is not waited for any more; the root is (a start with a
// stored sign-in makes it only once the keyring has answered).
class FirstPageReady : public QObject
{
    Q_OBJECT

public:
    // Runs `run` once from the event loop at that moment; at once without a view.
    static void whenReady(QQuickView *view, std::function<void()> run);

private slots:
    void check();

private:
    FirstPageReady(QQuickView *view, std::function<void()> run);
    bool stackSettled();
    bool picturesLoaded();
    void finish();

    QQuickView *_view;
    std::function<void()> _run;
    QTimer _cap;
    bool _capped = false;
};
