// The print benchmarks' projects, made with the program's own classes: a
// 5160 sheet of text labels, the same sheet merging an address list, and a
// sign.
#pragma once

#include "app/RCorvaneDocument.h"
#include "app/RProjInfoTable.h"
#include "app/RProjectParams.h"
#include "bench/printjob/PdfBenchSetup.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/interfaces/RMergeFieldInterface.h"
#include "framework/components/interfaces/RTextInterface.h"
#include "printing/RAddressMergeData.h"
#include "printing/RMergeFieldChooser.h"
#include "projects/RPanel.h"
#include "projects/RPanelView.h"
#include "projects/RProject.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

// The 5160 sheet of the shipped project table: 3 x 10 labels of 2.625 x 1
// inch, one panel each.
constexpr EProjType kLabel5160Type = 43;

inline RProjInfo LabelRecord()
{
    return *RProjInfoTable::TheProjInfoTable().GetProjInfo(kLabel5160Type);
}

// The field chooser's row of the whole address block, as Edit > Insert
// Merge Field offers it.
constexpr unsigned char kAddressBlockRow = 10;

class RAddressBlockChooser : public RMergeFieldChooser
{
public:
    bool ChooseRow(const RMergeData&, unsigned char& row) override
    {
        row = kAddressBlockRow;
        return true;
    }
};

// A 5160 sheet whose label holds a text block the fill gives its content.
inline RCorvaneDocument& NewLabelSheet(RCorvaneDocument& document,
                                const std::function<void(RComponentDocument&)>& fill)
{
    document.SetPrinterA(Setup().pdf);
    document.SetTitle("Bench");
    const RProjInfo record = LabelRecord();
    document.CreateProject(RProjectParams(record.m_ProjectType, 0, 0, record), false, false);
    RProject& project = *document.GetProject();
    const RMBCString type("Text");
    for (int label = 0; label < project.GetPanelCount(); ++label)
    {
        // Components live on their panels: the label's own document takes the text.
        RDocument* panel = project.GetPanel(label)->GetPanelView()->GetRDocument();
        std::unique_ptr<RComponentDocument> text =
            Setup().servers.CreateNewComponent(type, panel, nullptr, RCorvaneDocument::GetDefaultComponentAttributes(type),
                                               RRealVectorRect(RRealRect(144, 72, 3636, 1368)), 0);
        if (text == nullptr)
        {
            std::fprintf(stderr, "bench: no text component (are the component servers built?)\n");
            std::exit(1);
        }
        fill(*text);
        panel->AddComponent(std::move(text));
        // Every label of the sheet prints, as after the first sheet of a run.
        RIInfoArray& items = project.GetPanel(label)->GetItemInfos();
        for (int i = 0; i < items.Count(); ++i)
            items[i].m_State = RIInfo::kSelected;
    }
    return document;
}

inline void SetText(RComponentDocument& component, const RMBCString& text)
{
    const std::unique_ptr<RInterface> access = component.GetInterface(kTextInterfaceId);
    if (auto* textAccess = dynamic_cast<RTextInterface*>(access.get()))
        textAccess->SetText(text, 0);
}

// An address list file of count entries, every one selected when opened.
inline std::string WriteAddressList(int count)
{
    const std::string path = (Setup().folder.parent_path() / ("bench_" + std::to_string(count) + ".adr")).string();
    std::ofstream out(path, std::ios::binary);
    for (int i = 1; i <= count; ++i)
        out << "Ann" << i << "\tSmith" << i << "\t" << i << " Main St\tSpringfield\tIL\t627" << (i % 100)
            << "\t\t\t\t\n";
    return path;
}

inline RProjInfo SignRecord()
{
    RProjInfo record;
    record.m_Category = 0;
    record.m_ProjectType = 0;
    record.m_Flags = 0;
    record.m_Layout.m_PanelSize = {7.5f, 10.0f};
    record.m_MaxItemCount = 1;
    return record;
}

// A 5160 sheet whose labels hold the address block of a list of entries
// addresses, every one selected. The list goes into the document's address
// list when it has one, else into a new one.
inline RCorvaneDocument& NewAddressLabelSheet(RCorvaneDocument& document, int entries)
{
    // The list composes its address block from the program's strings, loaded first.
    Setup();
    if (document.GetMergeData(false) == nullptr)
        document.SetMergeData(std::make_unique<RAddressMergeData>());
    RMergeData* list = document.GetMergeData(false);
    if (!list->OpenFile(RMBCString(WriteAddressList(entries).c_str()), 0))
    {
        std::fprintf(stderr, "bench: the address list did not open\n");
        std::exit(1);
    }
    RAddressBlockChooser chooser;
    RMergeFieldChooser* const previousChooser = RMergeFieldChooser::GetInstalled();
    RMergeFieldChooser::Install(&chooser);
    RArray<unsigned char> addressBlock;
    const bool chosen = list->ChooseField(addressBlock);
    RMergeFieldChooser::Install(previousChooser);
    if (!chosen)
    {
        std::fprintf(stderr, "bench: the address block could not be chosen\n");
        std::exit(1);
    }
    const RMBCString caption = list->GetFieldsCaption(addressBlock);
    for (auto it = list->GetMergeListStart(); it != list->GetMergeListEnd(); ++it)
        (*it)->SetSelected(true);
    NewLabelSheet(document,
                  [&](RComponentDocument& text)
                  {
                      SetText(text, RMBCString());
                      const std::unique_ptr<RInterface> access = text.GetInterface(kMergeFieldInterfaceId);
                      if (auto* fields = dynamic_cast<RMergeFieldInterface*>(access.get()))
                          fields->AppendMergeField(addressBlock, caption);
                  });
    if (!document.GetProject()->HasMergeFields())
    {
        std::fprintf(stderr, "bench: the labels hold no merge field\n");
        std::exit(1);
    }
    return document;
}
