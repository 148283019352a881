/*
 * Chooses the dialog behind RWinColorDlg on construction and builds or retypes two-colour
 * gradients. The dialog is held through a counted interface: obtaining it takes a reference, which
 * the destructor gives back. Mirroring is not stored anywhere but recognised from the stops.
 */
#include "framework/graphics/RWinColorDlg.h"

#include "framework/application/RApplicationGlobals.h"
#include "platform/commondlg/CColorDialog.h"
#include "platform/dialogs/MessageBox.h"

#include <utility>
#include <vector>

unsigned long RColorDialogInterfaceImp::Release()
{
    // Kept in a local because the member is gone after the delete.
    const unsigned long left = --m_References;
    if (left == 0)
        delete this;
    return left;
}

bool RColorDialogInterfaceImp::QueryInterface(unsigned long id, void** out)
{
    if (out == nullptr || id != kColorDialogInterfaceId)
        return false;
    *out = static_cast<RColorDialogInterface*>(this);
    AddRef();
    return true;
}

int RColorDialogInterfaceImp::DoModal(CWnd* parent, unsigned int /*flags*/)
{
    // The framework's flags choose among the program's dialogs; the
    // platform's has none of them.
    CColorDialog dialog(m_Color.GetSolidColor(0.0f).GetValue(), CC_RGBINIT, parent);
    const int answer = dialog.DoModal();
    // Any other answer leaves m_Color as it was; accepting replaces even a gradient with a solid
    // colour.
    if (answer == IDOK)
        m_Color = RColor(RSolidColor(dialog.GetColor()));
    return answer;
}

RWinColorDlg::RWinColorDlg(CWnd* parent, unsigned short flags) : m_pParent(parent), m_Flags(flags)
{
    void* out = nullptr;
    if (const YCreateColorDialogFunction create = RApplication::m_gsApplicationGlobals.m_pfnCreateColorDialog;
        create != nullptr && create(kColorDialogInterfaceId, &out) && out != nullptr)
    {
        // The void pointer must hold an RColorDialogInterface*, the type QueryInterface casts to
        // before storing it, or this cast back would be invalid.
        m_pInterface = static_cast<RColorDialogInterface*>(out);
        return;
    }
    auto* standard = new RColorDialogInterfaceImp;
    standard->QueryInterface(kColorDialogInterfaceId, &out);
    m_pInterface = static_cast<RColorDialogInterface*>(out);
}

RWinColorDlg::~RWinColorDlg()
{
    m_pInterface->Release();
}

namespace
{
// Looks only at the number of stops and the end colours, so the middle stop may lie at any
// position.
bool IsMirrored(const RColor& color)
{
    const std::vector<RGradientStop>& stops = color.GetGradientStops();
    return stops.size() == 3 && stops.front().color == stops.back().color;
}

// Types outside 1 to 4 give a plain linear gradient. Red and white with type 4 become red, white,
// red; with reverse, white, red, white.
RColor GradientBetween(RSolidColor first, RSolidColor second, int type, float angle, bool reverse)
{
    if (reverse)
        std::swap(first, second);
    const EGradientType kind = (type == 1 || type == 2) ? EGradientType::kRadial : EGradientType::kLinear;
    if (type == 2 || type == 4)
        return RColor::Gradient(kind, angle, {{0.0f, first}, {0.5f, second}, {1.0f, first}});
    return RColor::Gradient(kind, angle, {{0.0f, first}, {1.0f, second}});
}
} // namespace

RColor RWinColorDlg::ColorToWhite(const RSolidColor& color, int type, float angle, bool reverse)
{
    return GradientBetween(color, RSolidColor(kColorWhite), type, angle, reverse);
}

void RWinColorDlg::SetGradientInfo(RColor& color, int type, float angle, bool reverse)
{
    if (color.GetKind() != EColorKind::kGradient || color.GetGradientStops().empty())
        return;
    const std::vector<RGradientStop>& stops = color.GetGradientStops();
    // A mirrored gradient ends on its first colour, so the second one must come from the middle.
    // Otherwise inner stops are dropped: A, B, C with type 3 becomes A to C. Since reverse swaps
    // the present colours, applying it twice restores their order.
    const RSolidColor second = IsMirrored(color) ? stops[1].color : stops.back().color;
    color = GradientBetween(stops.front().color, second, type, angle, reverse);
}

int RWinColorDlg::GetGradientInfoType(const RColor& color)
{
    if (color.GetKind() != EColorKind::kGradient)
        return 0;
    const bool fMirrored = IsMirrored(color);
    if (color.GetGradientType() == EGradientType::kRadial)
        return fMirrored ? 2 : 1;
    return fMirrored ? 4 : 3;
}
