#include "projects/RFileNewAction.h"

#include "app/RCorvaneApplication.h"
#include "app/RCorvaneDocument.h"
#include "framework/actions/RScript.h"
#include "framework/core/ErrorCodes.h"

const RMBCString RFileNewAction::kActionName("RFileNewAction");

RFileNewAction::RFileNewAction(const RProjectParams& params) : RAction(kActionName), m_Params(params)
{
}

RFileNewAction::RFileNewAction(RScript& script) : RAction(kActionName)
{
    m_Params.Read(script.GetEntryData());
    // A script is outside input: params that no project can be made of are
    // refused here rather than when the document is built.
    if (!m_Params.IsValid())
        ThrowException(kDataFormatInvalid);
}

bool RFileNewAction::WriteScript(RScript& script) const
{
    m_Params.Write(script.GetEntryData());
    return true;
}

bool RFileNewAction::Do()
{
    auto* application =
        dynamic_cast<RCorvaneApplication*>(RApplication::m_gsApplicationGlobals.m_pApplication);
    if (!application)
        return false;
    try
    {
        RCorvaneDocument* document = application->CreateProjectDocument(m_Params);
        if (!document)
            return false;
        document->InitialUpdate();
        return true;
    }
    catch (...)
    {
        return false;
    }
}
