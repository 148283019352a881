// A panel's chunk from arbitrary bytes, as a project file hands it over: the
// body, the pane record and the components, read into a label-sheet panel.
// The chunk is looked for inside the project chunk, where real files hold
// it, and at the top level.
#include "app/RCorvaneDocument.h"
#include "app/RProjectParams.h"
#include "framework/printing/RPrinter.h"
#include "framework/storage/RBufferStream.h"
#include "framework/storage/RChunkStorage.h"
#include "platform/system/StoreRoot.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace
{
RProject& Project()
{
    static RPrinter printer;
    static std::unique_ptr<RProject> project = []
    {
        // No user's preferences reach the panel view.
        SetStoreRoot((std::filesystem::temp_directory_path() / "panel_chunk_fuzzer_store/").string());
        RProjInfo record;
        record.m_Category = 18;
        record.m_Flags = 0;
        record.m_PanelCount = 1;
        record.m_ItemMode = RPanel::kLabelGrid;
        record.m_MaxItemCount = 6;
        record.m_Layout.m_Columns = 2;
        record.m_Layout.m_Rows = 3;
        record.m_Layout.m_PanelSize = {2.0f, 1.0f};
        record.m_Layout.m_CardSize = {2.0f, 1.0f};
        record.m_Layout.m_Pitch = {2.0f, 1.0f};
        auto made = std::make_unique<RProject>(nullptr, RProjectParams(record.m_ProjectType, 0, 0, record));
        made->Initialize(&printer, 0, false);
        return made;
    }();
    return *project;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RProject& project = Project();
    RBufferStream stream(data, static_cast<std::uint32_t>(size));
    try
    {
        RChunkStorage storage(stream, 0);
        // Selects the project chunk when there is one; else the top level stays selected.
        storage.Start(RCorvaneDocument::kProjectTag, 0);
        RChunkStorage::RChunkSearcher found = storage.Start(RProject::kPanelChunkTag, 0);
        if (found.End())
            return 0;
        project.GetPanel(0)->Read(storage, 0, 1);
    }
    catch (YException)
    {
        return 0;
    }
    (void)project.GetPanel(0)->GetPrintItemCount();
    return 0;
}
