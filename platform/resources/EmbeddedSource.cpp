/*
 * Builds the source text in three steps: a prologue that opens a byte array, the bytes in hex, and
 * an epilogue whose bool initialiser hands the array to ModuleTable.
 */
#include "platform/resources/EmbeddedSource.h"

#include <cstdio>

std::string WriteEmbeddedSource(std::span<const std::byte> library)
{
    std::string text = "// Written by rcpack: the program's own resources.\n"
                       "#include \"platform/resources/Modules.h\"\n\n"
                       "namespace\n{\n"
                       "const unsigned char kLibrary[] = {";
    for (std::size_t i = 0; i < library.size(); ++i)
    {
        char byte[16];
        // Indexes 0, 16, 32 and so on start a new line. The longest piece, a line start with its
        // byte, is 10 characters, which fits the buffer with its terminator.
        std::snprintf(byte, sizeof byte, "%s0x%02x,", i % 16 == 0 ? "\n    " : " ",
                      static_cast<unsigned>(library[i]));
        text += byte;
    }
    text += "\n};\n\n"
            "[[maybe_unused]] const bool kRegistered =\n"
            "    ModuleTable::RegisterProgramResources(std::as_bytes(std::span(kLibrary)));\n"
            "} // namespace\n";
    return text;
}
