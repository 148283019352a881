/*
 * Builds the picker's list of project types and keeps one shared list for the process. Types from
 * the project table come first, then the records read from the label folder. Refilling or emptying
 * the shared list destroys its entries, so pointers taken from it must not be kept across either
 * call.
 */
#include "projects/picker/RProjectList.h"

#include "app/RProjInfoTable.h"
#include "projects/picker/RCustomLabelFiles.h"

YProjectList& GetProjectList()
{
    static YProjectList list;
    return list;
}

YProjectList MakeProjectList(const std::string& labelFolder)
{
    YProjectList list;
    const RProjInfoTable& table = RProjInfoTable::TheProjInfoTable();
    for (EProjType type = 0; type < RProjInfoTable::GetProjectTypeCount(); ++type)
    {
        const RProjInfo* record = table.GetProjInfo(type);
        // A type the table lacks answers the default record; it is not a
        // second entry of that record.
        if (record && record->m_ProjectType == type && !record->IsHidden())
            list.push_back(std::make_unique<RProjectListInfo>(*record, RProjectListInfo::kPointAtRecord));
    }
    // These records live only until the loop ends, so their entries are made as copies rather than
    // pointers.
    for (const RProjInfo& record : ReadCustomLabelFiles(labelFolder))
        list.push_back(std::make_unique<RProjectListInfo>(record, RProjectListInfo::kCopyRecord));
    return list;
}

void FillProjectList(const std::string& labelFolder)
{
    GetProjectList() = MakeProjectList(labelFolder);
}

void EmptyProjectList()
{
    GetProjectList().clear();
}
