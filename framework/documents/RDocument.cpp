/*
 * Keeps a document's components and passes changes and requests on to whatever surrounds it.
 * Components added here get this document as parent, and the registered views are told to make or
 * drop their component views. Undo requests climb the parent chain until a document that overrides
 * them takes them. Storage works in two halves: reading builds a separate collection, which then
 * replaces the present one, so an exception midway leaves the document unchanged. Views are plain
 * pointers that must be taken off the list before they die.
 */
#include "framework/documents/RDocument.h"

#include "framework/R2dTransform.h"
#include "framework/actions/RAction.h"
#include "framework/components/RComponentDocument.h"
#include "framework/components/RComponentManager.h"
#include "framework/views/RView.h"

#include <algorithm>

RDocument::RDocument() = default;

RDocument::~RDocument() = default;

void RDocument::AddComponent(std::unique_ptr<RComponentDocument> component, std::size_t zOrder)
{
    if (component == nullptr)
        return;
    // The parent is set before the views hear of the component, so a view building its component
    // view can already climb to this document.
    component->SetParentDocument(this);
    // The raw pointer is kept because the move on the next line empties component, and the views
    // still need it.
    RComponentDocument* added = component.get();
    m_Components.Insert(std::move(component), zOrder);
    // A copy: a view may react by changing what the document shows.
    const std::vector<RView*> views = m_Views;
    for (RView* view : views)
        view->AddComponentView(view->GetComponentView(added));
}

std::unique_ptr<RComponentDocument> RDocument::RemoveComponent(RComponentDocument* component)
{
    // Views are told only about a real child and while it is still in the collection; for a
    // stranger the call falls through and answers null.
    if (m_Components.IndexOf(component) != RComponentCollection::npos)
    {
        const std::vector<RView*> views = m_Views;
        for (RView* view : views)
            view->RemoveComponentView(view->GetComponentView(component));
    }
    return DetachComponent(component);
}

std::unique_ptr<RComponentDocument> RDocument::DetachComponent(RComponentDocument* component)
{
    std::unique_ptr<RComponentDocument> removed = m_Components.Remove(component);
    if (removed != nullptr)
        removed->SetParentDocument(nullptr);
    return removed;
}

RComponentDocument* RDocument::GetComponentWithUniqueId(std::uint32_t uniqueId) const
{
    for (const auto& component : m_Components)
        if (component->GetComponentAttributes().GetUniqueId() == uniqueId)
            return component.get();
    return nullptr;
}

bool RDocument::CanInsertComponent(const RMBCString& /*componentType*/) const
{
    return true;
}

void RDocument::FreeDocumentContents()
{
    m_Components.Clear();
}

// Ownership travels up with the action. Without a parent the action is performed once and
// destroyed on return, and a null action answers false.
bool RDocument::SendAction(std::unique_ptr<RAction> action)
{
    RDocument* parent = GetParentDocument();
    if (parent != nullptr)
        return parent->SendAction(std::move(action));
    // Nothing above keeps undo: perform it and let it go.
    return action != nullptr && action->Do();
}

void RDocument::BeginMultiUndo()
{
    if (RDocument* parent = GetParentDocument())
        parent->BeginMultiUndo();
}

void RDocument::EndMultiUndo(std::uint16_t undoStringId, std::uint16_t redoStringId)
{
    if (RDocument* parent = GetParentDocument())
        parent->EndMultiUndo(undoStringId, redoStringId);
}

void RDocument::CancelMultiUndo()
{
    if (RDocument* parent = GetParentDocument())
        parent->CancelMultiUndo();
}

RDocument* RDocument::GetTopLevelDocument()
{
    RDocument* document = this;
    while (document->GetParentDocument() != nullptr)
        document = document->GetParentDocument();
    return document;
}

void RDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                       const RRealSize& /*size*/) const
{
    // Each component's frame transform is combined with the document's, so the component draws in
    // its own units; clip stays in device units and is passed on unchanged.
    for (const auto& component : m_Components)
        component->Render(surface, component->GetFrame().m_Transform * transform, clip, component->GetSize());
}

void RDocument::Read(RChunkStorage& storage, EReadReason reason)
{
    TakeComponents(ReadComponents(storage, reason));
}

void RDocument::Write(RChunkStorage& storage, EWriteReason reason) const
{
    WriteComponents(storage, reason);
}

// Builds the collection without touching m_Components. If a component's Read throws, the partial
// collection is destroyed with the stack and the caller still has its old components.
RComponentCollection RDocument::ReadComponents(RChunkStorage& storage, EReadReason reason)
{
    RComponentCollection components;
    RComponentManager* manager = RComponentManager::GetComponentManager();
    RComponentManager fallback; // knows only the built-in types
    if (manager == nullptr)
        manager = &fallback;
    for (RChunkStorage::RChunkSearcher found = storage.Start(kComponentTag, 0); !found.End(); ++found)
    {
        // The type has to be known before the object exists, so it is peeked from the chunk, and
        // the new component then reads that chunk itself.
        const RMBCString type = RComponentDocument::PeekComponentType(storage);
        std::unique_ptr<RComponentDocument> component = manager->CreateComponentForReading(type);
        component->Read(storage, reason);
        components.Insert(std::move(component));
    }
    return components;
}

void RDocument::WriteComponents(RChunkStorage& storage, EWriteReason reason) const
{
    for (const auto& component : m_Components)
    {
        // The added chunk becomes the selected one, so the component writes inside it. Going back
        // to the parent makes the next COMP a sibling instead of a child of this one.
        storage.AddChunk(kComponentTag);
        component->Write(storage, reason);
        storage.SelectParentChunk();
    }
}

void RDocument::TakeComponents(RComponentCollection components)
{
    m_Components = std::move(components);
    // Components fresh from ReadComponents have not been given this document as parent, so that
    // happens here, after the move.
    for (const auto& component : m_Components)
        component->SetParentDocument(this);
}

void RDocument::AddRView(RView* view)
{
    if (view != nullptr && std::find(m_Views.begin(), m_Views.end(), view) == m_Views.end())
        m_Views.push_back(view);
}

void RDocument::DeleteRView(RView* view)
{
    std::erase(m_Views, view);
}

// Registration order decides: with views A and B added in that order A is active, and once A is
// deleted B moves to index 0 and takes over.
RView* RDocument::GetActiveView() const
{
    return m_Views.empty() ? nullptr : m_Views.front();
}

int RDocument::GetViewIndex(const RView* view) const
{
    const auto found = std::find(m_Views.begin(), m_Views.end(), view);
    return found == m_Views.end() ? -1 : static_cast<int>(found - m_Views.begin());
}

RView* RDocument::GetViewByIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Views.size()) ? m_Views[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

std::unique_ptr<RAction> RDocument::CreateScriptAction(const RMBCString& actionName, RScript& script)
{
    // The first view that makes an action ends the search, so later views are not asked.
    for (RView* view : m_Views)
        if (std::unique_ptr<RAction> action = view->CreateScriptAction(actionName, script))
            return action;
    return nullptr;
}

int RDocument::AddInvalidateListener(YInvalidateListener listener)
{
    // Keys count up from 1 and are not reused after a removal, so an old key cannot remove a newer
    // listener.
    const int key = m_NextListenerKey++;
    m_Listeners.emplace_back(key, std::move(listener));
    return key;
}

void RDocument::RemoveInvalidateListener(int key)
{
    std::erase_if(m_Listeners, [key](const auto& entry) { return entry.first == key; });
}

void RDocument::InvalidateAllViews(bool fErase)
{
    // The loop walks the list itself, so a listener must not add or remove listeners while it is
    // being called.
    for (const auto& [key, listener] : m_Listeners)
        listener(fErase);
}
