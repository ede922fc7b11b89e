// Build step: paints a label box (PaintedLabelBox) as the program paints it, into a picture of
// the size in pixels at which a page shows it, with the faces the program installs.
//
//   prepare_label OUTPUT WIDTH HEIGHT TEXT TEXTCOLOR BOXCOLOR BORDERCOLOR BORDERWIDTH RADIUS PADDING
//                 PIXELSIZE MINIMUMPIXELSIZE FONT...
//
// Colours are #AARRGGBB. Run on the offscreen platform.

#include "widgets/LabelBoxPainter.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 14) {
        std::fprintf(stderr,
            "usage: prepare_label OUTPUT WIDTH HEIGHT TEXT TEXTCOLOR BOXCOLOR BORDERCOLOR BORDERWIDTH RADIUS PADDING "
            "PIXELSIZE MINIMUMPIXELSIZE FONT...\n");
        return 2;
    }
    const QSize size(arguments.at(2).toInt(), arguments.at(3).toInt());
    LabelBoxLook look;
    look.text = arguments.at(4);
    look.textColor = QColor(arguments.at(5));
    look.boxColor = QColor(arguments.at(6));
    look.borderColor = QColor(arguments.at(7));
    look.borderWidth = arguments.at(8).toDouble();
    look.radius = arguments.at(9).toDouble();
    look.padding = arguments.at(10).toDouble();
    look.pixelSize = arguments.at(11).toInt();
    look.minimumPixelSize = arguments.at(12).toInt();
    if (size.isEmpty() || !look.textColor.isValid() || !look.boxColor.isValid() || !look.borderColor.isValid()) {
        std::fprintf(stderr, "prepare_label: bad size or colour\n");
        return 2;
    }
    // The program's face is the family of the last face it installs (AppTheme::install).
    QString family;
    for (const QString &font : arguments.mid(13)) {
        const QStringList families = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(font));
        if (families.isEmpty()) {
            std::fprintf(stderr, "prepare_label: cannot read the face %s\n", qPrintable(font));
            return 1;
        }
        family = families.first();
    }
    // As the scene graph's painted item does: a cleared premultiplied picture.
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        LabelBoxPainter::paint(painter, QSizeF(size), look, QFont(family));
    }
    if (!picture.save(arguments.at(1), "PNG")) {
        std::fprintf(stderr, "prepare_label: cannot write %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    return 0;
}
