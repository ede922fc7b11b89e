#pragma once

#include <string>
#include <string_view>
#include <vector>

// The command-line arguments after the program name, as UTF-8 texts. An argument that is not
// valid text keeps its place as an empty text.
namespace Utf8Arguments {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool isValidUtf8(std::string_view bytes);

std::vector<std::string> afterProgramName(int argc, const char *const *argv);

} // namespace Utf8Arguments
