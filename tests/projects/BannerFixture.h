// Banners on a test printer whose printable area is 10 x 7 inches wide (7 x
// 10 tall), in inch units. The banner headline is a stand-in whose natural
// size the test sets, so the banner's lengths come out in known inches; the
// other components are plain boxes.
#pragma once

#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/RComponentServer.h"
#include "framework/storage/RArchive.h"
#include "framework/surfaces/RDrawingSurface.h"
#include "framework/views/RComponentView.h"
#include "projects/RBannerPanel.h"
#include "projects/RBannerProject.h"
#include "tests/projects/ProjectFixture.h"

#include <memory>

// Letter with 10 x 7 printable inches when wide, 7 x 10 when tall.
inline constexpr RECT kBannerWideArea = {720, 1080, 15120, 11160};
inline constexpr RECT kBannerTallArea = {1080, 720, 11160, 15120};
inline constexpr float kInch = 1440.0f;

inline RProjInfo BannerRecord()
{
    RProjInfo record = MakeRecord(8.5f, 11.0f);
    record.m_Category = 11;
    record.m_ProjectType = 21;
    return record;
}

// A headline of a natural size given in banner terms (length along, cross
// size across), kept in its data so it survives a save; drawn as a black box.
class RNaturalHeadline : public RComponentImplementation
{
public:
    RNaturalHeadline(const RRealSize& natural, bool fVertical) : m_Natural(natural), m_fVertical(fVertical) {}

    void Read(RArchive& data) override { data >> m_Natural.width >> m_Natural.height; }
    void Write(RArchive& data) const override { data << m_Natural.width << m_Natural.height; }
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&,
                const RRealSize& size) const override
    {
        surface.SetFillColor(RColor(kColorBlack));
        surface.FillRectangle(RRealRect(size), transform);
    }
    std::unique_ptr<RInterface> GetInterface(YInterfaceId, RComponentDocument&) override { return nullptr; }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        return std::make_unique<RNaturalHeadline>(*this);
    }
    RRealSize GetDataSize(const RRealSize&) const override
    {
        return m_fVertical ? RRealSize(m_Natural.height, m_Natural.width) : m_Natural;
    }

    RRealSize m_Natural;
    bool m_fVertical;
};

class RPlainBox : public RNaturalHeadline
{
public:
    RPlainBox() : RNaturalHeadline(RRealSize(1, 1), false) {}
};

class BannerTest : public ProjectTest
{
protected:
    BannerTest()
        : ProjectTest(kBannerTallArea, kBannerWideArea), m_SavedFlags(Globals().m_uFlags),
          m_pSavedManager(Globals().m_pComponentManager)
    {
        Globals().m_uFlags = kPaperSetLetter;
        Globals().m_pComponentManager = &m_Manager;
        for (bool vertical : {false, true})
            m_Manager.RegisterComponentType(
                RMBCString(vertical ? "VerticalSpecialHeadline" : "SpecialHeadline"),
                [this, vertical](const RMBCString& type, const RComponentAttributes& attributes)
                {
                    return std::make_unique<RComponentDocument>(
                        attributes, type, std::make_unique<RNaturalHeadline>(m_Natural, vertical));
                });
        m_Manager.RegisterComponentType(RMBCString("Box"),
                                        [](const RMBCString& type, const RComponentAttributes& attributes) {
                                            return std::make_unique<RComponentDocument>(
                                                attributes, type, std::make_unique<RPlainBox>());
                                        });
    }
    ~BannerTest() override
    {
        Globals().m_uFlags = m_SavedFlags;
        Globals().m_pComponentManager = m_pSavedManager;
    }

    static RApplicationGlobals& Globals() { return RApplication::m_gsApplicationGlobals; }

    // Orientation 1 makes a horizontal banner, 0 a vertical one.
    RBannerProject& MakeBanner(std::int32_t orientation = 1)
    {
        return MakeProject<RBannerProject>(BannerRecord(), orientation);
    }
    static RBannerPanel& Panel(RBannerProject& project) { return *project.GetBannerPanel(); }
    static RComponentDocument& Headline(RBannerProject& project)
    {
        return *Panel(project).GetHeadlineView()->GetComponentDocument();
    }
    // A movable box on the banner's panel at the frame (page coordinates).
    static RComponentDocument& AddBox(RBannerProject& project, const RRealRect& frame)
    {
        RDocument& components = *Panel(project).GetPanelView()->GetRDocument();
        std::unique_ptr<RComponentDocument> box = RComponentManager::GetComponentManager()->CreateNewComponent(
            RMBCString("Box"), &components, nullptr, RComponentAttributes(), RRealVectorRect(frame), 0);
        RComponentDocument& added = *box;
        components.AddComponent(std::move(box));
        return added;
    }

    // The natural size of headlines made from now on, in banner terms; a
    // plain word at 2.5 inches is shorter than a 2-sheet banner.
    RRealSize m_Natural{4.0f * kInch, 1.0f * kInch};
    RComponentManager m_Manager;
    std::uint32_t m_SavedFlags;
    RComponentManager* m_pSavedManager;
};
