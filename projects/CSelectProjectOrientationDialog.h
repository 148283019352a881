// The second step of the simple project list: tall or wide, and the paper.
// The caller sets the paper before running it and reads both after IDOK.
#pragma once

#include "platform/dialogs/CDialog.h"

#include <cstdint>

class CSelectProjectOrientationDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1701;
    static constexpr int kTallId = 1013;
    static constexpr int kPaperId = 1015;

    CSelectProjectOrientationDialog() : CDialog(kTemplateId) {}

    BOOL OnInitDialog() override;
    // The paper code whose string the text is; 0 for any other text.
    static std::int32_t PaperCodeOfText(const char* text);

    std::uint32_t m_eOrientation = 0;
    std::int32_t m_ePaperSize = 0;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};
