#pragma once

#include <QString>

// Ways for a test's child process to meet a disk that takes no more, for as long as it runs.
namespace FullFilesystem {
// Files of this process can grow no larger than `bytes`: a write past that is cut short (the
// file-size signal is ignored, so the write fails with EFBIG as a full disk's does with ENOSPC).
void limitFileSize(qint64 bytes);
// Mounts a tmpfs of `bytes` over `folder`. Needs a mount namespace of the process's own
// (ReadOnlyFolder::enterOwnMountNamespace); empty on success, else why it cannot.
QString mountTmpfs(const QString &folder, qint64 bytes);
// Fills the filesystem that holds `folder` to its last block; empty on success, else why not.
QString fill(const QString &folder);
} // namespace FullFilesystem
