#pragma once

class QString;
class QWindow;

// Qt puts the program's name in place of an empty window title. This gives the desktop the
// window's own title, empty or not.
namespace ExactWindowTitle {
void apply(QWindow *window, const QString &title);
} // namespace ExactWindowTitle
