// The process-wide project list of the picker: every project type that is
// not hidden, in code order, then the valid custom label files of a folder.
#pragma once

#include "projects/RProjectListInfo.h"

#include <memory>
#include <string>
#include <vector>

using YProjectList = std::vector<std::unique_ptr<RProjectListInfo>>;

// Every project type that is not hidden, in code order, then the valid
// custom label files of the folder.
YProjectList MakeProjectList(const std::string& labelFolder);

YProjectList& GetProjectList();
// Fills the list afresh.
void FillProjectList(const std::string& labelFolder);
void EmptyProjectList();
