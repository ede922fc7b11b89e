#pragma once

#include <QString>

// The single values the system reads from the base station's two status pages, as pure
// functions of the page text.
namespace StatusPageText {
// The status page's "var sablethMode = <n>;": true when n is a non-zero decimal integer (blanks
// around it and a sign allowed). No key, no ";" after it, or no integer there: false.
bool getBaseStationStatusCode(const QString &text);

// The about page's first "var FaceplateID = <digits>;", or -1 when there is none or the digits
// do not fit an int.
int extractFacePlateID(const QString &text);
} // namespace StatusPageText
