// Asks which kind of merge list a document gets: the address list (1) or
// the custom list (2).
#pragma once

#include "platform/dialogs/CDialog.h"

class RSelectListTypeDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1520;
    // The radio group; the address list's button comes first.
    static constexpr int kAddressButton = 1003;
    static constexpr int kCustomButton = 1004;

    explicit RSelectListTypeDialog(CWnd* parent = nullptr);

    // 1 address list, 2 custom list; read after DoModal answers IDOK. Any
    // other value (no button checked) stands for no list.
    int m_nListType = 1;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};
