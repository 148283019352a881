#include "tools/picker-art/PickerTemplates.h"

#include <cstdint>
#include <sstream>

namespace
{
constexpr std::uint32_t kChild = 0x40000000;
constexpr std::uint32_t kVisibleChild = 0x50000000;
constexpr std::uint32_t kTabStop = 0x00010000;
constexpr std::uint32_t kOwnerDrawButton = kVisibleChild | kTabStop | 0x0B;
constexpr std::uint32_t kNotifyStatic = kVisibleChild | 0x0100;
constexpr std::uint32_t kPicture = kVisibleChild;
constexpr std::uint32_t kSheetList = kVisibleChild | kTabStop | 0x00A00000 | 0x0011;
constexpr std::uint32_t kPaperCombo = kVisibleChild | kTabStop | 0x00200000 | 0x0003;
constexpr std::uint32_t kGrid = kVisibleChild | kTabStop | 0x00A00000;
constexpr std::uint32_t kMonthCalendar = kVisibleChild | kTabStop;

// Pages fill the picker's client area; their OK and Back buttons sit in
// the bottom right corner, where the buttons' positions put them.
constexpr int kPageWidth = 480;
constexpr int kPageHeight = 330;

class RTemplate
{
public:
    RTemplate(std::ostream& out, int id, int width, int height, std::uint32_t style, const char* caption)
        : m_Out(out)
    {
        m_Out << "DIALOG " << id << " 0 0 " << width << " " << height << "\n";
        if (caption)
            m_Out << "    CAPTION \"" << caption << "\"\n";
        m_Out << "    FONT 9 \"DejaVu Sans\"\n    STYLE " << style << "\n";
    }
    ~RTemplate() { m_Out << "END\n\n"; }

    void Control(const char* kind, int id, int x, int y, int cx, int cy, std::uint32_t style,
                 const char* text = "")
    {
        m_Out << "    CONTROL " << kind << " " << id << " " << x << " " << y << " " << cx << " " << cy << " "
              << style << " \"" << text << "\"\n";
    }
    void OkAndBack()
    {
        Control("Button", 1, 370, 300, 90, 20, kOwnerDrawButton, "Next >");
        Control("Button", 2, 262, 300, 90, 20, kOwnerDrawButton, "< Back");
    }

private:
    std::ostream& m_Out;
};

void ProjectTypePage(std::ostream& out)
{
    RTemplate page(out, 141, kPageWidth, kPageHeight, kChild, nullptr);
    // Four rows of kinds; File Open and Exit/Cancel at the end of the last.
    for (int i = 0; i < 17; ++i)
        page.Control("Button", 1010 + i, 150 + (i % 5) * 64, 20 + (i / 5) * 70, 60, 60, kOwnerDrawButton);
    page.Control("Button", 1027, 10, 20, 130, 140, kVisibleChild | 0x0B);
}

void ConstructionPage(std::ostream& out)
{
    RTemplate page(out, 131, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("Button", 1015, 40, 60, 100, 60, kOwnerDrawButton);
    page.Control("Static", 1030, 40, 125, 100, 14, kNotifyStatic);
    page.Control("Button", 1045, 40, 160, 100, 60, kOwnerDrawButton);
    page.Control("Static", 1029, 40, 225, 100, 14, kNotifyStatic);
    page.Control("Static", 1134, 220, 40, 200, 200, kPicture);
}

void TypePage(std::ostream& out)
{
    RTemplate page(out, 1706, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("Static", 1091, 20, 10, 300, 14, kVisibleChild);
    page.Control("Button", 1078, 20, 40, 60, 50, kOwnerDrawButton);
    page.Control("Static", 1073, 20, 92, 60, 12, kNotifyStatic);
    page.Control("Button", 1079, 90, 40, 60, 50, kOwnerDrawButton);
    page.Control("Static", 1074, 90, 92, 60, 12, kNotifyStatic);
    page.Control("Button", 1080, 20, 120, 60, 50, kOwnerDrawButton);
    page.Control("Static", 1075, 20, 172, 60, 12, kNotifyStatic);
    page.Control("Button", 1081, 90, 120, 60, 50, kOwnerDrawButton);
    page.Control("Static", 1076, 90, 172, 60, 12, kNotifyStatic);
    page.Control("SysMonthCal32", 1218, 170, 40, 140, 110, kMonthCalendar);
    page.Control("Static", 1136, 330, 40, 130, 150, kPicture);
}

void FormatsPage(std::ostream& out)
{
    RTemplate page(out, 132, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("Static", 1091, 20, 10, 300, 14, kVisibleChild);
    page.Control("ComboBox", 1023, 20, 270, 160, 60, kPaperCombo);
    page.Control("ListBox", 1097, 20, 40, 200, 120, kSheetList);
    static constexpr int kButtons[6] = {1001, 1044, 1045, 1002, 1046, 1047};
    for (int i = 0; i < 6; ++i)
    {
        page.Control("Button", kButtons[i], 20 + (i % 3) * 90, 40 + (i / 3) * 110, 85, 85, kOwnerDrawButton);
        page.Control("Static", 1082 + i, 20 + (i % 3) * 90, 128 + (i / 3) * 110, 70, 12, kNotifyStatic);
    }
    // The area the format buttons are laid out in; never shown.
    page.Control("Static", 1104, 10, 30, 290, 230, kChild);
    page.Control("Static", 1135, 320, 40, 140, 160, kPicture);
}

void ThemePage(std::ostream& out)
{
    RTemplate page(out, 136, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("Static", 1091, 20, 10, 300, 14, kVisibleChild);
    page.Control("ComboBox", 1023, 20, 270, 160, 60, kPaperCombo);
    page.Control("RGridCtrl", 1098, 20, 30, 250, 230, kGrid);
    page.Control("Static", 65535, 290, 40, 170, 180, kPicture);
}

void PhotoThemePage(std::ostream& out)
{
    RTemplate page(out, 143, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("RGridCtrl", 1171, 20, 30, 250, 230, kGrid);
    page.Control("Static", 1172, 290, 40, 170, 180, kPicture);
}

void CustomizePage(std::ostream& out)
{
    RTemplate page(out, 135, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("Static", 1091, 20, 10, 300, 14, kVisibleChild);
}
} // namespace

std::string PickerTemplatesSource()
{
    std::ostringstream out;
    {
        // The picker: a frame around whichever page is shown.
        RTemplate picker(out, 1705, kPageWidth, kPageHeight, 0x80C800C0, "New Project");
    }
    ProjectTypePage(out);
    ConstructionPage(out);
    TypePage(out);
    FormatsPage(out);
    ThemePage(out);
    PhotoThemePage(out);
    CustomizePage(out);
    return out.str();
}
