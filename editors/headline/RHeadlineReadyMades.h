// The grid of ready-made headlines in the headline editor: each item is the
// id of a "HEADLINE" or "VERT_HEADLINE" resource (a headline's description
// with its soft shadow and glow) drawn as the bitmap of the same id.
#pragma once

#include "controls/RGridCtrl.h"
#include "platform/dialogs/CString.h"

#include <vector>

class RComponentDocument;
class RHeadlineInterface;

inline constexpr const char* kHorizontalReadyMadeType = "HEADLINE";
inline constexpr const char* kVerticalReadyMadeType = "VERT_HEADLINE";

class RHeadlineReadyMades : public RGridCtrl<UINT>
{
public:
    static constexpr UINT kGridStyle = 11;

    RHeadlineReadyMades();

    // Horizontal items first, then vertical ones, in resource order.
    void Fill(bool horizontal, bool vertical);
    int GetFirstVertical() const { return m_nFirstVertical; }

    // The ready-made's name: its stored one, else HEADLINE_READYMADEnnn;
    // empty when the resource is missing or unusable.
    CString GetItemName(int index) const;
    // Selects the first item of that name; the selection stays otherwise.
    void SelectByName(const CString& name);
    // Puts the ready-made's description into the headline and its effects on
    // the component; a missing or unusable resource changes nothing.
    void Apply(int index, RHeadlineInterface* headline, RComponentDocument* component) const;

    void DrawItem(DRAWITEMSTRUCT* item) override;
    void MeasureItem(MEASUREITEMSTRUCT*) override {}
    // The face colour: the sunken frame's light bottom and right edges show
    // against it, so each picture is seen framed whole.
    COLORREF GetGridBackgroundColor() const override;

    // The parts of a ready-made's bytes: the name (empty when unnamed) and
    // where the headline data starts; false when the bytes are unusable (a
    // name without its terminator).
    static bool SplitReadyMade(const std::vector<std::uint8_t>& bytes, std::string& name,
                               std::size_t& dataStart);

protected:
    // Cells stay tall enough for the tallest thumbnail and its frame, so
    // every ready-made shows whole at its own size.
    int GetLeastCellHeight() const override;

private:
    const char* TypeOf(int index) const;
    bool LoadItem(int index, std::vector<std::uint8_t>& bytes) const;

    int m_nFirstVertical = -1;
    int m_nTallestThumbnail = 0;
};
