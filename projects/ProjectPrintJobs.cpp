// The print job each kind of project prints through: banners across their
// sheets, label-like sheets cell by cell, and folded or single pieces without
// poster tiles.

#include "printing/RPrintJob.h"
#include "projects/RBannerProject.h"
#include "projects/RBusinessCardProject.h"
#include "projects/RNotepadProject.h"
#include "projects/RPhotoProject.h"
#include "projects/RPostCardProject.h"
#include "projects/RTrifoldBrochureProject.h"

RPrintJob* RBannerProject::CreatePrintJob()
{
    return new RBannerPrintJob;
}

RPrintJob* RBusinessCardProject::CreatePrintJob()
{
    return new RLabelPrintJob;
}

RPrintJob* RNotepadProject::CreatePrintJob()
{
    return new RNonPosterizablePrintJob;
}

RPrintJob* RPhotoProject::CreatePrintJob()
{
    return new RNonPosterizablePrintJob;
}

RPrintJob* RPostCardProject::CreatePrintJob()
{
    return new RNonPosterizablePrintJob;
}

RPrintJob* RTrifoldBrochureProject::CreatePrintJob()
{
    return new RNonPosterizablePrintJob;
}
