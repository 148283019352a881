// The sizing and attribute queries that whoever creates a component asks of
// the top-level document it will live in (sizes in 1/1440 inch).
#pragma once

#include "framework/components/RComponentAttributes.h"
#include "framework_templates/RPoint.h"

class RDocument;

class IComponentInfo
{
public:
    virtual ~IComponentInfo() = default;

    virtual RRealSize GetMaxObjectSize(const RMBCString& componentType) = 0;
    virtual RRealSize GetMinObjectSize(const RMBCString& componentType, bool fKeepAspect) = 0;
    virtual RRealSize GetDefaultObjectSize(const RMBCString& componentType) = 0;
    virtual RComponentAttributes GetDefaultObjectAttributes(const RMBCString& componentType) = 0;
    // The document the answers come from.
    virtual RDocument* GetTopLevelDocument() = 0;
};
