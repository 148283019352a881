/*
 * Keeps one chooser in a plain global that Install overwrites and GetInstalled returns.
 */
#include "printing/RMergeFieldChooser.h"

namespace
{
RMergeFieldChooser* gInstalledChooser = nullptr;
}

void RMergeFieldChooser::Install(RMergeFieldChooser* chooser)
{
    gInstalledChooser = chooser;
}

RMergeFieldChooser* RMergeFieldChooser::GetInstalled()
{
    return gInstalledChooser;
}
