#include "framework/application/RMainframe.h"

#include "framework/documents/RStandaloneDocument.h"

RStandaloneDocument* RMainframe::GetActiveStandaloneDocument() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? dynamic_cast<RStandaloneDocument*>(child->GetActiveDocument()) : nullptr;
}
