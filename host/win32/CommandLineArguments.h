#pragma once

#ifdef _WIN32

#include <string>
#include <vector>

// The arguments after the program path, in order, as UTF-8 texts; empty when the command line
// cannot be split. An argument that is not valid UTF-16 keeps its place as an empty text.
std::vector<std::string> CollectCommandLineArguments();

// Empty for an absent text and for one that is not valid UTF-16 (an unpaired surrogate).
std::string WideToUtf8(const wchar_t *text);

#endif // _WIN32
