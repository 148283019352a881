#include "projects/RGreetingCardProject.h"

#include "printing/RPrintJob.h"

RPrintJob* RGreetingCardProject::CreatePrintJob()
{
    return new RNonPosterizablePrintJob;
}
