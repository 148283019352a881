// Which kind of project a record makes. The document builds that kind, and
// a project never changes its kind in place.
#pragma once

#include "app/RProjInfo.h"

enum class EProjectClass
{
    kNone, // categories 13 and 18 or more make no project
    kPlain,
    kCalendar,
    kGreetingCard,
    kEnvelope,
    kLabel,
    kBusinessCard,
    kNotepad,
    kPostCard,
    kBanner,
    kTrifoldBrochure,
    kEGreeting,
    kPhoto,
    kRoundLabel,
};

// By the record's category; the greeting-card type 28 is a trifold.
EProjectClass GetProjectClass(const RProjInfo& record);
