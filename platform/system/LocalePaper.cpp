/*
 * Asks glibc for the paper dimensions of the environment's locale through a temporary locale
 * object, leaving the program's current locale alone.
 */
#include "platform/system/LocalePaper.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdint>

int GetLocalePaperSize()
{
    const locale_t paper = newlocale(LC_PAPER_MASK, "", locale_t(0));
    // newlocale fails when the environment names a locale that is not installed.
    if (paper == locale_t(0))
        return kLocalePaperA4;
    // glibc answers the sizes in millimetres as the pointer's value.
    const auto width =
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
    const auto height =
        static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, paper)));
    freelocale(paper);
    return width == 216 && height == 279 ? kLocalePaperLetter : kLocalePaperA4;
}
