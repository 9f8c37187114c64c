// Any bytes as a language file: every line lands in its slot without a line end, and the texts it
// gives the program state and the index title are built without leaving the tables.
#include "startup/LanguageFile.h"
#include "startup/Module1.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kalv::Module1 m;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kalv::LanguageTexts texts = kalv::parseLanguageFile(bytes);
    size_t total = 0;
    for (int k = 1; k <= kalv::LanguageTexts::lineCount; ++k) {
        const std::string& line = texts.line(k);
        if (line.find_first_of("\r\n") != std::string::npos)
            std::abort();
        total += line.size();
    }
    if (total > size || !texts.line(0).empty())
        std::abort();

    m.Taal = size % 2 ? 1 : 2;
    kalv::applyLanguageTexts(m, texts);
    for (const char* mode : { "N", "T", "P", "G", "D" }) {
        m.indsize = mode;
        (void)kalv::indexTitle(m);
    }
    for (const kalv::LanguageLine& entry : kalv::languageLineTable())
        (void)texts.line(entry.line);
    return 0;
}
