#pragma once

#ifdef _WIN32

// Opens a console of its own for a program started under a debugger without one, and points the
// standard output and error at it.
void AttachDebugConsole();

#endif // _WIN32
