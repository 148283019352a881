// The text server: headlines and text blocks.
#include "components/ServerSupport.h"
#include "components/text/RHeadlineComponent.h"
#include "components/text/RTextComponent.h"

namespace
{
// The maker ignores the type name it is given; only the captured orientation tells the headline
// types apart here.
RTableComponentServer::YMaker Headline(bool fVertical)
{
    return [fVertical](const RMBCString&) { return std::make_unique<RHeadlineComponent>(fVertical); };
}

// A new text block shows its type's name until text is set.
std::unique_ptr<RComponentImplementation> Text(const RMBCString& type)
{
    return std::make_unique<RTextComponent>(type);
}

// Several names share one maker. The text types differ at creation only in the name that Text
// passes on as the first content.
RComponentServer* CreateServer()
{
    return new RTableComponentServer({
        {"Headline", Headline(false)},
        {"SpecialHeadline", Headline(false)},
        {"VerticalHeadline", Headline(true)},
        {"VerticalSpecialHeadline", Headline(true)},
        {"Text", Text},
        {"Return Address", Text},
        {"InitCap", Text},
        {"SmartNumber", Text},
    });
}

// Static, so the pointer handed out below stays valid while the module is loaded.
const RComponentServerRegistration kRegistration{kComponentServerApiVersion, &CreateServer};
} // namespace

// C linkage keeps the exported name free of C++ mangling, so it can be looked up by its plain
// name.
extern "C" DESIGNER_COMPONENT_SERVER_EXPORT const RComponentServerRegistration* ComponentServerRegistration()
{
    return &kRegistration;
}
