// The framework's document: a container of components in z order that
// renders them, reads and writes them, takes actions for undo and knows the
// views that show it. Standalone documents (a file's) and component
// documents (one component, maybe with children) both derive from it.
#pragma once

#include "framework/components/RComponentCollection.h"
#include "framework/storage/RChunkStorage.h"
#include "framework_templates/RCommandTarget.h"
#include "framework_templates/RPoint.h"
#include "framework_templates/RRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class R2dTransform;
class RAction;
class RComponentDocument;
class RMBCString;
class RScript;
class RDrawingSurface;
class RView;

// Why a document is read or written. Reading for reason 2 asks the user
// nothing; writing for 2 leaves the thumbnail out, for 3 writes a ready-made.
enum EReadReason : int
{
    kReadFile = 0,
    kReadClipboard = 1,
    kReadQuiet = 2,
};
enum EWriteReason : int
{
    kWriteFile = 0,
    kWriteClipboard = 1,
    kWriteNoThumbnail = 2,
    kWriteReadyMade = 3,
};

class RDocument : public RCommandTarget
{
public:
    RDocument();
    ~RDocument() override;
    RDocument(const RDocument&) = delete;
    RDocument& operator=(const RDocument&) = delete;

    // --- Components, back to front.
    const RComponentCollection& GetComponentCollection() const { return m_Components; }
    // Takes the component, makes this its parent and puts it at zOrder (in
    // front of all with npos).
    virtual void AddComponent(std::unique_ptr<RComponentDocument> component,
                              std::size_t zOrder = RComponentCollection::npos);
    // Gives the component back with no parent; null when it is not a child.
    // The views let it go first: it leaves their selections and editing.
    std::unique_ptr<RComponentDocument> RemoveComponent(RComponentDocument* component);
    // The same without telling the views, for a component that comes
    // straight back (a change of z order keeps its view and selection).
    std::unique_ptr<RComponentDocument> DetachComponent(RComponentDocument* component);
    // The first direct component whose attributes carry the id, else null.
    virtual RComponentDocument* GetComponentWithUniqueId(std::uint32_t uniqueId) const;
    virtual bool CanInsertComponent(const RMBCString& componentType) const;
    // Removes every component.
    virtual void FreeDocumentContents();
    // The document's window became the active one, or stopped being it.
    virtual void OnXActivate(bool /*fActivating*/) {}

    // --- Actions. A document that keeps no undo passes them to its parent;
    // the standalone document at the top runs and records them.
    virtual bool SendAction(std::unique_ptr<RAction> action);
    virtual void BeginMultiUndo();
    virtual void EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId);
    virtual void CancelMultiUndo();
    // The document above every parent (this one when it has none).
    virtual RDocument* GetTopLevelDocument();
    virtual RDocument* GetParentDocument() const { return nullptr; }

    // --- Drawing: the components back to front, each through its frame;
    // transform maps this document's units onto the surface, clip is the
    // device area drawn, size this document's size.
    virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                        const RRealSize& size) const;

    // --- Storage. The components are written into the selected chunk as
    // one COMP child each, in z order; reading replaces them all or, on a
    // failure, none.
    virtual void Read(RChunkStorage& storage, EReadReason reason);
    virtual void Write(RChunkStorage& storage, EWriteReason reason) const;

    // --- Views. The document does not own them; a view adds itself when it
    // shows the document and removes itself before it goes.
    void AddRView(RView* view);
    void DeleteRView(RView* view);
    // The first view, or null.
    virtual RView* GetActiveView() const;
    virtual int GetViewIndex(const RView* view) const;
    virtual RView* GetViewByIndex(int index) const;
    const std::vector<RView*>& GetViews() const { return m_Views; }
    // A replayed script entry the application does not know: the action the
    // first of the document's views makes of it, or null.
    virtual std::unique_ptr<RAction> CreateScriptAction(const RMBCString& actionName, RScript& script);
    // Tells whoever listens (the views) that the document must be redrawn.
    using YInvalidateListener = std::function<void(bool fErase)>;
    // Answers a key for RemoveInvalidateListener.
    int AddInvalidateListener(YInvalidateListener listener);
    void RemoveInvalidateListener(int key);
    virtual void InvalidateAllViews(bool fErase);

protected:
    // Reads the COMP children of the selected chunk into a new collection.
    RComponentCollection ReadComponents(RChunkStorage& storage, EReadReason reason);
    void WriteComponents(RChunkStorage& storage, EWriteReason reason) const;
    // Replaces the components with those read, parenting them here.
    void TakeComponents(RComponentCollection components);

private:
    RComponentCollection m_Components;
    std::vector<RView*> m_Views;
    std::vector<std::pair<int, YInvalidateListener>> m_Listeners;
    int m_NextListenerKey = 1;
};

inline constexpr YChunkTag kComponentDataTag = MakeChunkTag("CDOC");
inline constexpr YChunkTag kComponentTag = MakeChunkTag("COMP");
