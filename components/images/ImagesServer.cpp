// The images server: pictures, photos and tiled backgrounds.
#include "components/ServerSupport.h"
#include "components/images/RImageComponent.h"

namespace
{
// The maker ignores the string it is called with; the captured flag alone decides what is built.
RTableComponentServer::YMaker Maker(bool fTiled)
{
    return [fTiled](const RMBCString&) { return std::make_unique<RImageComponent>(fTiled); };
}

RComponentServer* CreateServer()
{
    // Image and IKD Photo build identical components; only Backgrounds repeats its picture across
    // the frame.
    return new RTableComponentServer({
        {"Image", Maker(false)},
        {"IKD Photo", Maker(false)},
        {"Backgrounds", Maker(true)},
    });
}

const RComponentServerRegistration kRegistration{kComponentServerApiVersion, &CreateServer};
} // namespace

extern "C" DESIGNER_COMPONENT_SERVER_EXPORT const RComponentServerRegistration* ComponentServerRegistration()
{
    return &kRegistration;
}
