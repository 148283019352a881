// A project window's view over a one-panel project on a test printer: the
// view is joined to the document before the project, so the panel's view
// sits inside it as in the program. Components of any type are made by a
// manager that knows the types the test registers; the font test type
// answers interface 53, the picture type interface 80 with a bitmap.
#pragma once

#include "app/RCorvaneView.h"
#include "framework/components/RComponentManager.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/components/interfaces/RImageInterface.h"
#include "framework/images/RBitmapImage.h"
#include "framework/resources/RResourceManager.h"
#include "framework_templates/RCommandUI.h"
#include "platform/resources/Modules.h"
#include "platform/resources/Resources.h"
#include "platform/system/Files.h"
#include "platform/system/StoreRoot.h"
#include "projects/RPanelView.h"
#include "tests/framework/views/ViewTestSupport.h"
#include "tests/platform/system/ScratchFolder.h"
#include "tests/projects/ProjectFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

// The templates the browsers and editors run from.
inline constexpr UINT kGraphicsBrowserTemplate = 13104;
// Test scripts are queued under these ids, so each must equal the id its dialog is run from, or
// the script would go unused.
inline constexpr UINT kBordersBrowserTemplate = 13110;
inline constexpr UINT kLinesBrowserTemplate = 13111;
inline constexpr UINT kHeadlineEditorTemplate = 14100;
inline constexpr UINT kEdgeEffectsTemplate = 1614;
inline constexpr UINT kMonthlyDayTemplate = 1536;

// A box with a font face and size (interface 53).
class RFontBox : public RTestBox
{
public:
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument&) override
    {
        // The interface made here refers to this box and does not copy it, so what a command sets
        // through it is seen in m_Face and m_Size at once.
        return id == kFontSettingsInterfaceId ? std::make_unique<Font>(*this) : nullptr;
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        // Copies the face and size, so later changes to the clone leave this box alone.
        return std::make_unique<RFontBox>(*this);
    }

    RMBCString m_Face = RMBCString("Serif");
    int m_Size = 240;

private:
    struct Font : RFontSettingsInterface
    {
        explicit Font(RFontBox& box) : m_Box(box) {}
        RFontSettings GetFontSettings() const override
        {
            RFontSettings settings;
            settings.face = m_Box.m_Face;
            settings.size = m_Box.m_Size;
            return settings;
        }
        void SetFontName(const RMBCString& face) override { m_Box.m_Face = face; }
        void SetFontSize(int size) override { m_Box.m_Size = size; }
        // A plain reference: the interface must not be used after its box is gone.
        RFontBox& m_Box;
    };
};

// A picture: interface 80 with the image it holds (a bitmap unless told).
class RPictureBox : public RTestBox
{
public:
    RPictureBox()
    {
        // Each new box gets a bitmap of its own, 4 by 4 at 24 bits, so an image is there without
        // the test loading one.
        auto bitmap = std::make_shared<RBitmapImage>();
        bitmap->Initialize(4, 4, 24);
        m_pImage = bitmap;
    }
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument&) override
    {
        return id == kImageInterfaceId ? std::make_unique<Picture>(*this) : nullptr;
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        // Copying the box copies the shared pointer, so box and clone show the same image object
        // until SetImage gives one of them another.
        return std::make_unique<RPictureBox>(*this);
    }

    // Tests may put another kind of image here, or none. CopyImage then returns null.
    std::shared_ptr<RImage> m_pImage;

private:
    struct Picture : RImageInterface
    {
        explicit Picture(RPictureBox& box) : m_Box(box) {}
        // The box keeps ownership. A caller must not hold this pointer across SetImage, which may
        // free the old image.
        RImage* GetImage() override { return m_Box.m_pImage.get(); }
        bool IsImageReady() const override { return true; }
        bool PrepareImage() override { return true; }
        void LoadFromStorage(RArchive&, std::uint32_t, std::uint32_t*, const RMBCString*) override {}
        std::unique_ptr<RBitmapImage> CopyImage() const override
        {
            // The cast gives null both for an image that is not a bitmap and for an empty pointer,
            // so the one test below covers both.
            auto* bitmap = dynamic_cast<RBitmapImage*>(m_Box.m_pImage.get());
            return bitmap != nullptr ? std::make_unique<RBitmapImage>(*bitmap) : nullptr;
        }
        void SetImage(const RBitmapImage& image) override
        {
            // Makes a new object instead of writing into the old one, so clones that share the old
            // image are not changed.
            m_Box.m_pImage = std::make_shared<RBitmapImage>(image);
        }
        bool LoadPreview(const RMBCString&, const RIntSize&, YException*) override { return false; }
        RMBCString GetFilePath() const override { return RMBCString(); }
        RPictureBox& m_Box;
    };
};

// Records what an updater sets.
class RRecordingCommandUI : public RCommandUI
{
public:
    explicit RRecordingCommandUI(YCommandId id) : m_Id(id) {}
    void SetText(const RMBCString& text) override { m_Text = text; }
    void Enable() override { m_Enabled = true; }
    void Disable() override { m_Enabled = false; }
    void SetCheck(bool checked) override { m_Checked = checked; }
    YCommandId GetCommandId() const override { return m_Id; }

    YCommandId m_Id;
    // Empty means that the updater did not touch the setting, which a plain bool could not tell
    // apart from a command that was disabled or unchecked.
    std::optional<bool> m_Enabled;
    std::optional<bool> m_Checked;
    std::optional<RMBCString> m_Text;
};

// Remembers the type and paper the commands ask for.
class RRecordingProject : public RFillingProject
{
public:
    using RFillingProject::RFillingProject;
    // Just notes the request and does not pass it to the base class, so the project keeps its type
    // and a test can check the order of several requests.
    void ChangeProjectType(EProjType type) override { m_Types.push_back(type); }
    void ChangePaperSize(std::int32_t paper) override { m_Papers.push_back(paper); }
    std::vector<EProjType> m_Types;
    std::vector<std::int32_t> m_Papers;
};

// TView: the project window's view, RCorvaneView or a test's kind of it.
template <class TView>
class CorvaneViewTestOf : public EdgeToEdgeProjectTest
{
protected:
    void SetUp() override
    {
        SetStoreRoot(m_Scratch.Root());
        m_Library = LoadLibrary("Resource.dll");
        // A failed assertion leaves SetUp, so nothing below runs against a library that did not
        // load.
        ASSERT_TRUE(m_Library) << "Resource.dll is not in the program folder";
        RResourceManager::GetResourceManager().AddResourceFile(m_Library);
        // Dialog templates come from the resource module, as in the program.
        m_SavedResources = AfxGetResourceHandle();
        // The handle is global to the process. The old one was saved just above and is put back in
        // TearDown, so later tests do not look in a library that has been freed.
        AfxSetResourceHandle(m_Library);
        m_View.Associate(&m_Document);
        m_View.SetViewportSize(RIntSize(800, 600));
        for (const char* type :
             {"SquareGraphic", "RowGraphic", "Text", "Return Address", "Headline", "Border", "MiniBorder",
              "Backdrop", "Group", "HorizontalLine", "VerticalLine"})
            Register(type, [] { return std::make_unique<RTestBox>(); });
        Register("FontBox", [] { return std::make_unique<RFontBox>(); });
        Register("Image", [] { return std::make_unique<RPictureBox>(); });
    }
    void TearDown() override
    {
        // The order matters: the project goes first, then the view lets go of the document, then
        // the library is withdrawn from the resource manager and the global handle. It is freed
        // last, when neither still refers to it.
        m_Document.SetProject(nullptr);
        m_View.Associate(static_cast<RDocument*>(nullptr));
        RResourceManager::GetResourceManager().RemoveResourceFile(m_Library);
        AfxSetResourceHandle(m_SavedResources);
        FreeLibrary(m_Library);
    }

    template <class TMake>
    void Register(const char* type, TMake make)
    {
        (*m_Manager)
            .RegisterComponentType(RMBCString(type),
                                   [make](const RMBCString& name, const RComponentAttributes& attributes) {
                                       // make() runs for each component created, so each gets a
                                       // fresh implementation. The name and attributes are those
                                       // of the request.
                                       return std::make_unique<RComponentDocument>(attributes, name, make());
                                   });
    }

    // A one-panel project of the size in inches, on the document.
    RRecordingProject& Project(float width = 4, float height = 6)
    {
        // The size is in inches, so the defaults give a 4 by 6 panel. The project is initialised
        // before the document receives it.
        RProjInfo record = MakeRecord(width, height);
        auto project = std::make_unique<RRecordingProject>(&m_Document, RProjectParams(0, 0, 0, record));
        project->Initialize(&Printer(), 0, false);
        // Taken before the move, which hands over the pointer but not the object. The reference
        // stays good as long as the document keeps this project.
        RRecordingProject& made = *project;
        m_Document.SetProject(std::move(project));
        return made;
    }

    // The active panel view is dereferenced unchecked, so Project must have been called first.
    RPanelView& PanelView() { return *m_View.GetActivePanelView(); }
    RDocument& PanelDocument() { return *PanelView().GetRDocument(); }

    // A component of the type on the panel, selected when told.
    RComponentDocument* Add(const char* type, const RRealRect& frame, bool fSelect = true)
    {
        std::unique_ptr<RComponentDocument> component =
            (*m_Manager)
                .CreateNewComponent(RMBCString(type), &PanelDocument(), &PanelView(),
                                    RComponentAttributes::GetDefaultComponentAttributes(RMBCString(type)),
                                    RRealVectorRect(frame), 0);
        // The raw pointer is taken before ownership moves to the document. It is good for as long
        // as the component exists there or in the undo history.
        RComponentDocument* made = component.get();
        PanelDocument().AddComponent(std::move(component));
        if (fSelect)
            PanelView().GetSelection()->Select(made);
        return made;
    }

    // Goes through the view's own command map, so an id bound to the wrong handler would show. The
    // result is what the dispatcher reports.
    bool Command(YCommandId id) { return m_View.GetRCommandMap()->DispatchCommand(id, &m_View, true); }
    RRecordingCommandUI Update(YCommandId id)
    {
        // A new recorder for each query, so nothing set by an earlier update can show through.
        RRecordingCommandUI ui(id);
        m_View.GetRCommandMap()->DispatchUpdate(ui, &m_View);
        return ui;
    }
    RUndoManager& Undo() { return m_Document.GetUndoManager(); }

    CScratchFolder m_Scratch;
    HMODULE m_Library{};
    HMODULE m_SavedResources{};
    // Members are destroyed in reverse order, so the view goes before this manager and the scratch
    // folder goes last.
    ScopedTestBoxManager m_Manager;
    TView m_View;
};

using CorvaneViewTest = CorvaneViewTestOf<RCorvaneView>;

// View tests whose components of some types are the component servers' own.
class ServerBackedViewTest : public CorvaneViewTest
{
protected:
    void SetUp() override
    {
        CorvaneViewTest::SetUp();
        // The servers are loaded after the program folder has been pointed at the runtime
        // directory. The old folder is kept, because the setting outlives the fixture.
        m_OldFolder = ProgramFolder();
        SetProgramFolder(DESIGNER_RUNTIME_DIR);
        m_Servers.LoadComponentServers();
    }
    void TearDown() override
    {
        // The base class takes the project, and with it the panel's components, away first; the
        // folder is restored afterwards.
        CorvaneViewTest::TearDown();
        SetProgramFolder(m_OldFolder);
    }

    // From now on the panel's components of the type come from the servers.
    void UseServerType(const char* type)
    {
        (*m_Manager)
            .RegisterComponentType(RMBCString(type),
                                   [this](const RMBCString& name, const RComponentAttributes& attributes)
                                   {
                                       // The servers' component is made without a document or view
                                       // and serves as a pattern. Its implementation is cloned
                                       // into a new component with the requested name and
                                       // attributes, and the pattern is freed on return. The
                                       // result of CreateNewComponent is used unchecked, so the
                                       // servers must know the type.
                                       std::unique_ptr<RComponentDocument> real =
                                           m_Servers.CreateNewComponent(name, nullptr, nullptr, attributes,
                                                                        RRealVectorRect(), 0);
                                       return std::make_unique<RComponentDocument>(
                                           attributes, name, real->GetImplementation()->Clone());
                                   });
    }

    // As a member of the derived class this is destroyed before the base's view and manager. By
    // then TearDown has already taken the project off the document.
    RComponentManager m_Servers;
    std::string m_OldFolder;
};
