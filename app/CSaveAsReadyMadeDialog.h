// Asks for the name and category of a project saved as a ready-made. The
// name map files pre-fill both for a project file they list.
#pragma once

#include "collections/ReadyMadeFileMap.h"
#include "collections/RReadyMadeInfo.h"
#include "platform/dialogs/CDialog.h"
#include "platform/dialogs/CString.h"

#include <optional>

class RCorvaneDocument;

class CSaveAsReadyMadeDialog : public CDialog
{
public:
    static constexpr UINT kTemplateId = 1006;
    static constexpr int kCategoryCombo = 1001;
    static constexpr int kNameEdit = 1002;

    // Takes the project's type and orientation and looks its file up in
    // the name maps of the program folder.
    explicit CSaveAsReadyMadeDialog(RCorvaneDocument* document);

    RReadyMadeInfo GetReadyMadeInfo() const { return m_Info; }
    // The name maps as the program folder held them at the first use.
    static const std::vector<RFileMapRecord>& GetFileMapRecords();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    void LookUpFileMap(const RMBCString& fileName);

    RReadyMadeInfo m_Info;
    std::optional<RFileMapRecord> m_Record; // pre-fills the controls once
    int m_nSelectIndex = 0;
};
