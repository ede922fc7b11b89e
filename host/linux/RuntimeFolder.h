#pragma once

#include <QString>

// The per-user folder for the single-instance lock and socket: the user's runtime folder
// (XDG_RUNTIME_DIR), or, where that cannot take a new file (missing, read-only), the folder Qt
// itself falls back to: "runtime-<user>" in the temporary folder, made private to the user.
namespace RuntimeFolder {
// Empty when neither can be used; `problem` then says why.
QString forLocks(QString *problem);

// The fallback, made when missing: a real folder (no link) of this user's, readable by nobody
// else. Empty when what lies there cannot be made so.
QString privateFallback(const QString &path, QString *problem);
// The fallback's path for this user.
QString fallbackPath();
} // namespace RuntimeFolder
