/*
 * Supplies the fixed list of default-constructed records for the button row.
 */
#include "view_models/TextButtonObject.h"

QList<TextButtonObject> TextButtonObject::textButtonObjectList()
{
    return QList<TextButtonObject>(4);
}
