// Projects on a test printer: a print manager over one printer with given
// printable areas, a document on it, records made to measure, and a panel
// kind whose "components" fill the place each draw call gives them in black,
// so that what a panel prints or renders shows on a bitmap.
#pragma once

#include "app/RCorvaneDocument.h"
#include "app/RProjectParams.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "projects/RPanel.h"
#include "projects/RProject.h"
#include "tests/framework/printing/PrintingFixture.h"

#include <memory>
#include <vector>

class RFillingPanel : public RPanel
{
public:
    using RPanel::RPanel;

    void RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                          int extra) override
    {
        m_Calls.push_back({transform, rect});
        RPanel::RenderComponents(surface, transform, rect, extra);
        surface.SetFillColor(RColor(kColorBlack));
        surface.SetPenColor(RColor());
        surface.FillRectangle(rect);
    }

    struct RCall
    {
        R2dTransform transform;
        RIntRect rect;
    };
    std::vector<RCall> m_Calls;
};

class RFillingProject : public RProject
{
public:
    using RProject::RProject;

    RPanel* CreatePanel(std::uint16_t index, RPrinter* printer, int flag) override
    {
        return new RFillingPanel(index, printer, this, GetDocument(), flag);
    }

    RFillingPanel& Panel(int index) { return static_cast<RFillingPanel&>(*GetPanel(index)); }
};

// A plain one-panel record: panel size in inches, nothing scaled or moved.
inline RProjInfo MakeRecord(float width, float height)
{
    RProjInfo record;
    record.m_Category = 0;
    record.m_ProjectType = 0;
    record.m_Flags = 0;
    record.m_PanelCount = 1;
    record.m_PanelsPerSide = 1;
    record.m_Layout.m_PanelSize = {width, height};
    record.m_AlignCode = 0;
    record.m_ItemMode = 0;
    record.m_ScaleMode = 0;
    record.m_MaxItemCount = 1;
    record.m_Restrictions = 0;
    return record;
}

// A label sheet record: cells of the label's size unless told, grid from the margins.
inline RProjInfo MakeLabelRecord(int columns, int rows, float width, float height)
{
    RProjInfo record = MakeRecord(width, height);
    record.m_Category = 6;
    record.m_ProjectType = 44;
    record.m_ItemMode = RPanel::kLabelGrid;
    record.m_MaxItemCount = static_cast<std::uint16_t>(columns * rows);
    record.m_Layout.m_Columns = columns;
    record.m_Layout.m_Rows = rows;
    record.m_Layout.m_Pitch = {width, height};
    record.m_Layout.m_CardSize = {width, height};
    return record;
}

// Whole-sheet areas: nothing of the paper is out of reach.
inline constexpr RECT kEdgeToEdgeTall = {0, 0, 12240, 15840};
inline constexpr RECT kEdgeToEdgeWide = {0, 0, 15840, 12240};

class ProjectTest : public PrintingTest
{
protected:
    explicit ProjectTest(const RECT& tall = kTallArea, const RECT& wide = kWideArea)
        : m_TestPrinter("Project printer", tall, wide)
    {
        m_Set.Add(m_TestPrinter);
        m_Set.SetDefault(m_TestPrinter.Info().name);
        StartManager();
        m_Document.SetPrinterA(&Printer());
    }

    static RPrinter& Printer()
    {
        return *RPrintManager::GetPrintManager().FindPrinter("Project printer", RPrinter::kCompareName);
    }

    template <class TProject = RFillingProject>
    TProject& MakeProject(const RProjInfo& record, std::int32_t orientation = 0, std::int32_t paper = 0)
    {
        auto project = std::make_unique<TProject>(
            &m_Document, RProjectParams(record.m_ProjectType, orientation, paper, record));
        TProject& made = *project;
        made.Initialize(&Printer(), 0, false);
        m_Projects.push_back(std::move(project));
        return made;
    }

    RTestPrinter m_TestPrinter;
    RCorvaneDocument m_Document;
    // Every project a test made, each on the document.
    std::vector<std::unique_ptr<RProject>> m_Projects;
};

class EdgeToEdgeProjectTest : public ProjectTest
{
protected:
    EdgeToEdgeProjectTest() : ProjectTest(kEdgeToEdgeTall, kEdgeToEdgeWide) {}
};
