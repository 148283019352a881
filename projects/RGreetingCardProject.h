// The project of folded greeting cards. A new one is laid out across
// the params' orientation; one from a file keeps it.
#pragma once

#include "projects/ProjectOrientation.h"
#include "projects/RCardMargins.h"
#include "projects/RProject.h"

class RGreetingCardProject : public RProject
{
public:
    RGreetingCardProject(RCorvaneDocument* document, const RProjectParams& params, bool keepOrientation)
        : RProject(document, WithOrientationKeptOrInverted(params, keepOrientation))
    {
    }

    // One page per panel of a side, never spread over several sheets.
    RPrintJob* CreatePrintJob() override;
    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override;
    // Front, back and inside each take their part of one sheet, clear of
    // the printer's unprintable margins; each panel's page is its part of
    // the sheet, balanced around its frame.
    void LayoutPanels(RPrinter* printer, int reason) override;
    // Opening the inside the first time asks whether it is one page or a
    // spread; false when the user cancels, and the panel stays as it was.
    bool SetCurrentPanel(int index) override;

    // The inside becomes a spread, or one page again, on the same paper.
    virtual void ToggleSpreadFormat();
    virtual bool IsSpreadFormat() const;
    // The record's word: 0 while the spread question is open, 1 once answered.
    bool IsSpreadQuestionAnswered() const { return m_ProjInfo.m_SpreadQuestion != 0; }

    // The paper, scaled to the card stock for the types printed on stock.
    virtual void CalcCardPaperRect(RPrinter* printer);
    // Gives the first three sheet rectangles to panels 0, 1 and 2 and
    // chooses the card margin each keeps.
    virtual void AssignPanelRects(RPrinter* printer, int reason, RCardMargins& margins, RIntRectList& sheets);

private:
    RCardMargins MeasureUnprintableMargins(RPrinter* printer) const;
};
