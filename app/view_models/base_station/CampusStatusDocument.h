#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The campus communication server's status document: XML whose root element "morvath" holds
// something while the server is up.
namespace CampusStatusDocument {
inline constexpr char statusPath[] = "/morvath/dravik/status";

// "http://<address>/morvath/dravik/status"; an invalid URL unless the address is "a.b.c.d" or
// "a.b.c.d:port".
QUrl statusUrl(const QString &campusServerAddress);

// True when the value under "morvath" is a non-empty text, object or list; false when it is
// empty; none when the document cannot be read, has no "morvath" or holds an empty element there.
std::optional<bool> getDravikStatusCode(const QString &document);
} // namespace CampusStatusDocument
