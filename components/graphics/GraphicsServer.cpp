// The graphics server: every vector graphic type of the collections.
#include "components/ServerSupport.h"
#include "components/graphics/RGraphicComponent.h"

namespace
{
// Both arguments are captured by value, so one maker can be stored and called many times. The flag
// gives the component its border look and its border option interface.
RTableComponentServer::YMaker Maker(EGraphicLayout layout, bool fBorder = false)
{
    return [layout, fBorder](const RMBCString&)
    { return std::make_unique<RGraphicComponent>(layout, fBorder); };
}

RComponentServer* CreateServer()
{
    // One maker serves the types that keep their proportions inside the frame. Stretched types
    // fill the frame on both axes instead, and the line types may also turn their design a
    // quarter.
    const auto fit = Maker(EGraphicLayout::kFit);
    return new RTableComponentServer({
        {"SquareGraphic", fit},
        {"RowGraphic", fit},
        {"ColumnGraphic", fit},
        {"Backdrop", Maker(EGraphicLayout::kStretch)},
        {"Border", Maker(EGraphicLayout::kStretch, true)},
        {"MiniBorder", Maker(EGraphicLayout::kStretch, true)},
        {"HorizontalLine", Maker(EGraphicLayout::kHorizontalLine)},
        {"VerticalLine", Maker(EGraphicLayout::kVerticalLine)},
        {"Photo Frame", Maker(EGraphicLayout::kStretch)},
        {"Logo", fit},
        {"Seal", fit},
        {"Timepiece", fit},
        {"Signature", fit},
        {"Navigation Button Sets", fit},
        {"IconButtons", fit},
        {"Bullet", fit},
        {"Page Divider", fit},
        {"Animation", fit},
    });
}

// Pairs the interface version with the factory. It has static storage because callers receive its
// address.
const RComponentServerRegistration kRegistration{kComponentServerApiVersion, &CreateServer};
} // namespace

extern "C" DESIGNER_COMPONENT_SERVER_EXPORT const RComponentServerRegistration* ComponentServerRegistration()
{
    return &kRegistration;
}
