// Where an envelope lands on the printer's paper for each feed position:
// whether it goes in turned, how the panel aligns it, and how far it moves
// from the paper's top-left corner. Envelope layout and the print job's feed
// transform read the same table.
#pragma once

#include "framework/R2dTransform.h"
#include "framework_templates/RRect.h"

#include <optional>

struct REnvelopeFeed
{
    // Moves are counted in halves of the free space: 0 none, 1 half, 2 all.
    bool turned = false;
    int alignCode = 0;
    int halvesRight = 0;
    int halvesDown = 0;
    // The fold-your-own template: centred on the printable area less the flaps.
    bool templateArea = false;

    // Empty for a position outside the table.
    static std::optional<REnvelopeFeed> ForPosition(int feed);
    // What the feed adds to the panel's angle (degrees) after the table's own turn.
    static float AngleChange(int feed);

    // How far the envelope E moves on the paper R (E as it lies after any turn).
    RIntSize Offset(const RIntRect& paper, const RIntRect& envelope) const;
};

// The feed position's move and turn applied to a transform of an envelope of
// the given size on the paper: the routine the print job offers beside the
// panel's own placement.
void ApplyEnvelopeFeed(R2dTransform& transform, int feed, const RIntRect& paper, const RIntRect& envelope);
