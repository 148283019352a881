/*
 * Splits a font list at each "|" and refills a combo box with the faces.
 */
#include "framework/application/ParseAndPutInComboBox.h"

#include "platform/controls/ControlDefs.h"
#include "platform/window/CWnd.h"

std::vector<std::string> SplitFontList(std::string_view fontList)
{
    std::vector<std::string> faces;
    std::size_t start = 0;
    while (start < fontList.size())
    {
        std::size_t end = fontList.find('|', start);
        if (end == std::string_view::npos)
            end = fontList.size();
        if (end > start)
            faces.emplace_back(fontList.substr(start, end - start));
        // Steps over the separator. "A||B" gives A from 0 to 1, an empty name at 2 that is
        // skipped, then B from 3 to 4; start becomes 5 and the loop ends.
        start = end + 1;
    }
    return faces;
}

void ParseAndPutInComboBox(const RMBCString& fontList, CWnd& combo)
{
    combo.SendMessage(CB_RESETCONTENT);
    for (const std::string& face : SplitFontList(fontList.c_str()))
        combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
}
