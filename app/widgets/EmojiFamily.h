#pragma once

#include <QString>

// The font family that draws emoji in colour on this desktop: the one fontconfig gives for its
// generic family "emoji", when that face is a colour one. The application's faces name it right
// after their own, so that an emoji is taken from it before the system's fallbacks are tried: one
// of those (DejaVu Sans) has monochrome glyphs for some emoji (U+1F600 to U+1F64F among them) and
// would draw them, while the emoji it lacks came in colour, two looks in one label.
class EmojiFamily
{
public:
    // Empty when the desktop has no colour emoji face.
    static QString name();

private:
    static QString lookUp();
};
