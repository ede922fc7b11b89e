/*
 * Copies the arguments after the first into strings, passing each through a hand-written UTF-8
 * check. A null or malformed one becomes empty, so later arguments keep their positions.
 */
#include "Utf8Arguments.h"

bool Utf8Arguments::isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t length = 0;
        unsigned int codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above.
            return false;
        }
        // A sequence cut off by the end is refused before the loop below could read past it.
        if (i + length > bytes.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must reach, so it
        // is refused.
        static constexpr unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::vector<std::string> Utf8Arguments::afterProgramName(int argc, const char *const *argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? std::string_view(argv[i]) : std::string_view();
        arguments.emplace_back(isValidUtf8(argument) ? std::string(argument) : std::string());
    }
    return arguments;
}
