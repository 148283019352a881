/*
 * Maps a record's category to the kind of project to build; category 4 alone also looks at the
 * project type.
 */
#include "projects/ProjectClass.h"

namespace
{
constexpr EProjType kTrifoldCardType = 28;
} // namespace

EProjectClass GetProjectClass(const RProjInfo& record)
{
    switch (record.m_Category)
    {
    case 0:
    case 1:
    case 2:
        return EProjectClass::kPlain;
    case 3:
        return EProjectClass::kCalendar;
    case 4:
        // Type 28 within category 4 gives the same class as category 12, so both lead to a trifold
        // brochure.
        return record.m_ProjectType == kTrifoldCardType ? EProjectClass::kTrifoldBrochure
                                                        : EProjectClass::kGreetingCard;
    case 5:
    case 17:
        return EProjectClass::kEnvelope;
    case 6:
        return EProjectClass::kLabel;
    case 7:
    case 8:
        return EProjectClass::kBusinessCard;
    case 9:
        return EProjectClass::kNotepad;
    case 10:
        return EProjectClass::kPostCard;
    case 11:
        return EProjectClass::kBanner;
    case 12:
        return EProjectClass::kTrifoldBrochure;
    case 14:
        return EProjectClass::kEGreeting;
    case 15:
        return EProjectClass::kPhoto;
    case 16:
        return EProjectClass::kRoundLabel;
    // Unlisted and negative categories end here too, so callers must be ready for kNone.
    default:
        return EProjectClass::kNone;
    }
}
