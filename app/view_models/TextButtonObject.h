#pragma once

#include <QList>

// The record behind a camera-page text button; it carries no values.
class TextButtonObject
{
public:
    // Four new records, one per button of the camera page's row.
    static QList<TextButtonObject> textButtonObjectList();
};
