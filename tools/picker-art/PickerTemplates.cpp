#include "tools/picker-art/PickerTemplates.h"

#include <cstdint>
#include <sstream>

namespace
{
constexpr std::uint32_t kChild = 0x40000000;
constexpr std::uint32_t kVisibleChild = 0x50000000;
constexpr std::uint32_t kTabStop = 0x00010000;
constexpr std::uint32_t kAutoCheckBox = 0x0003;
constexpr std::uint32_t kOwnerDrawButton = kVisibleChild | kTabStop | 0x0B;
constexpr std::uint32_t kNotifyStatic = kVisibleChild | 0x0100;
constexpr std::uint32_t kPicture = kVisibleChild;
constexpr std::uint32_t kSheetList = kVisibleChild | kTabStop | 0x00A00000 | 0x0011;
constexpr std::uint32_t kPaperCombo = kVisibleChild | kTabStop | 0x00200000 | 0x0003;
constexpr std::uint32_t kGrid = kVisibleChild | kTabStop | 0x00A00000;
constexpr std::uint32_t kMonthCalendar = kVisibleChild | kTabStop;

// The templates count in pixels (the pages put their controls there): a page
// is the size of its 720 x 500 background, its Back and OK buttons are moved
// to (393, 456) and (554, 456) and are 130 x 30, and the pictures shown in
// the previews set those controls' sizes.
constexpr int kPageWidth = 720;
constexpr int kPageHeight = 500;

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
        Control("Button", 1, 554, 456, 130, 30, kOwnerDrawButton, "Next >");
        Control("Button", 2, 393, 456, 130, 30, kOwnerDrawButton, "< Back");
    }
    void Title() { Control("Static", 1091, 40, 20, 440, 24, kVisibleChild); }

private:
    std::ostream& m_Out;
};

void ProjectTypePage(std::ostream& out)
{
    RTemplate page(out, 141, kPageWidth, kPageHeight, kChild, nullptr);
    // Three rows of six 90 x 90 kinds below the title, File Open and
    // Exit/Cancel ending the last; the preview, moved to (209, 370), below.
    for (int i = 0; i < 17; ++i)
        page.Control("Button", 1010 + i, 60 + (i % 6) * 100, 50 + (i / 6) * 100, 90, 90, kOwnerDrawButton);
    page.Control("Button", 1027, 209, 370, 300, 110, kVisibleChild | 0x0B);
}

void ConstructionPage(std::ostream& out)
{
    RTemplate page(out, 131, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("Button", 1015, 60, 70, 150, 90, kOwnerDrawButton);
    page.Control("Static", 1030, 60, 166, 260, 20, kNotifyStatic);
    page.Control("Button", 1045, 60, 230, 150, 90, kOwnerDrawButton);
    page.Control("Static", 1029, 60, 326, 260, 20, kNotifyStatic);
    page.Control("Static", 1134, 350, 60, 300, 300, kPicture);
}

void TypePage(std::ostream& out)
{
    RTemplate page(out, 1706, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Title();
    page.Control("Button", 1078, 40, 70, 90, 75, kOwnerDrawButton);
    page.Control("Static", 1073, 40, 150, 90, 18, kNotifyStatic);
    page.Control("Button", 1079, 140, 70, 90, 75, kOwnerDrawButton);
    page.Control("Static", 1074, 140, 150, 90, 18, kNotifyStatic);
    page.Control("Button", 1080, 40, 190, 90, 75, kOwnerDrawButton);
    page.Control("Static", 1075, 40, 270, 90, 18, kNotifyStatic);
    page.Control("Button", 1081, 140, 190, 90, 75, kOwnerDrawButton);
    page.Control("Static", 1076, 140, 270, 90, 18, kNotifyStatic);
    page.Control("SysMonthCal32", 1218, 250, 70, 220, 190, kMonthCalendar);
    page.Control("Static", 1136, 490, 70, 200, 230, kPicture);
}

void FormatsPage(std::ostream& out)
{
    RTemplate page(out, 132, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Title();
    page.Control("ComboBox", 1023, 40, 420, 200, 24, kPaperCombo);
    page.Control("ListBox", 1097, 20, 80, 424, 352, kSheetList);
    // Where the page lays the 138 x 138 format buttons out for three.
    static constexpr int kButtons[6] = {1001, 1044, 1045, 1002, 1046, 1047};
    for (int i = 0; i < 6; ++i)
    {
        page.Control("Button", kButtons[i], 19 + (i % 3) * 146, 60 + (i / 3) * 180, 138, 138,
                     kOwnerDrawButton);
        page.Control("Static", 1082 + i, 19 + (i % 3) * 146, 207 + (i / 3) * 180, 138, 18, kNotifyStatic);
    }
    // The area the format buttons are laid out in; never shown.
    page.Control("Static", 1104, 20, 50, 440, 360, kChild);
    page.Control("Static", 1135, 490, 60, 200, 240, kPicture);
}

void ThemePage(std::ostream& out)
{
    RTemplate page(out, 136, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Title();
    page.Control("ComboBox", 1023, 40, 415, 200, 24, kPaperCombo);
    page.Control("RGridCtrl", 1098, 40, 60, 400, 340, kGrid);
    page.Control("Static", 65535, 480, 60, 200, 200, kPicture);
}

void PhotoThemePage(std::ostream& out)
{
    RTemplate page(out, 143, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("RGridCtrl", 1171, 40, 60, 400, 340, kGrid);
    page.Control("Static", 1172, 480, 60, 200, 200, kPicture);
}

void CustomizePage(std::ostream& out)
{
    RTemplate page(out, 135, kPageWidth, kPageHeight, kChild, nullptr);
    page.OkAndBack();
    page.Control("RGridCtrl", 1099, 40, 60, 400, 380, kGrid | 0x0001);
    page.Control("Static", 1100, 470, 60, 220, 270, kPicture);
    // The kit of the chosen ready-made, under its preview, shown by the
    // page for the kinds that come in kits.
    page.Control("Static", 1146, 470, 336, 220, 20, kChild);
    page.Control("Static", 1217, 470, 358, 220, 56, kChild);
    page.Control("Button", 1148, 470, 418, 220, 22, kChild | kTabStop | kAutoCheckBox,
                 "Open the whole kit");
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
