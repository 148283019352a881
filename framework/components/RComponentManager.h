// Knows every component type the program can make: the program's own
// ("Path", the built-in "Group") and those of the component servers loaded
// from the program folder's Components/, and makes components by type name.
#pragma once

#include "framework/components/RComponentAttributes.h"
#include "framework/components/RComponentServer.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RVectorRect.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class RComponentDocument;
class RDocument;
class RView;

inline constexpr const char kGroupComponentType[] = "Group";

class RComponentManager
{
public:
    // Makes a program type's document with the given attributes.
    using YCreateDocument = std::function<std::unique_ptr<RComponentDocument>(
        const RMBCString& componentType, const RComponentAttributes& attributes)>;
    // Gives a new component its view inside parentView; set by the view layer.
    using YCreateView = std::function<void(RComponentDocument& component, RView* parentView)>;

    // Knows "Group" from the start.
    RComponentManager();
    // Servers go before their libraries would; the libraries stay loaded,
    // since components made by them may still be alive.
    ~RComponentManager();
    RComponentManager(const RComponentManager&) = delete;
    RComponentManager& operator=(const RComponentManager&) = delete;

    // Loads every *.so of the program folder's Components/ by its absolute
    // path. A library without the entry, or of another API version, is
    // skipped; a type already known keeps its first maker. Answers the
    // number of servers taken.
    int LoadComponentServers();

    void RegisterComponentType(const RMBCString& componentType, YCreateDocument create);
    void SetViewFactory(YCreateView create) { m_CreateView = std::move(create); }

    bool IsComponentAvailable(const RMBCString& componentType) const;
    std::vector<RMBCString> GetAvailableTypes() const;

    // A new component of the type with the attributes and frame, its parent
    // document set to parent (not added to it) and, when a view factory is
    // set, its view made inside parentView. Null when the type is not
    // available. flag is reserved for the component's maker; callers pass 0.
    std::unique_ptr<RComponentDocument> CreateNewComponent(const RMBCString& componentType, RDocument* parent,
                                                           RView* parentView,
                                                           const RComponentAttributes& attributes,
                                                           const RRealVectorRect& frame, std::uint8_t flag);
    // The document of a type for reading it from a file, with default data
    // and no view; an unavailable type gives an opaque component.
    std::unique_ptr<RComponentDocument> CreateComponentForReading(const RMBCString& componentType);

    // The manager of the application globals, or null.
    static RComponentManager* GetComponentManager();

private:
    struct Server
    {
        std::unique_ptr<RComponentServer> server;
    };
    bool TakeServer(void* entry);
    std::unique_ptr<RComponentDocument> MakeComponent(const RMBCString& componentType,
                                                      const RComponentAttributes& attributes);

    std::vector<Server> m_Servers;
    std::map<RMBCString, RComponentServer*> m_ServerTypes;
    std::map<RMBCString, YCreateDocument> m_ProgramTypes;
    YCreateView m_CreateView;
};
