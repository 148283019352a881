#include "framework/application/ParseAndPutInComboBox.h"

#include "platform/controls/ControlDefs.h"
#include "platform/window/CWnd.h"

#include <string>

void ParseAndPutInComboBox(const RMBCString& fontList, CWnd& combo)
{
    combo.SendMessage(CB_RESETCONTENT);
    const std::string list = fontList.c_str();
    std::size_t start = 0;
    while (start < list.size())
    {
        std::size_t end = list.find('|', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string face = list.substr(start, end - start);
        if (!face.empty())
            combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
        start = end + 1;
    }
}
