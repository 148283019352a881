/*
 * Maps type names to makers and builds components from them. One map holds functions registered by
 * the program, the other the servers taken from loaded libraries; creation asks the program's map
 * first. Both public creation methods go through MakeComponent and differ for an unknown type: a
 * new component is refused with null, while reading gets an opaque one. The server map holds plain
 * pointers to objects owned by m_Servers, so a server must stay there while its types are listed.
 */
#include "framework/components/RComponentManager.h"

#include "framework/application/RApplicationGlobals.h"
#include "framework/components/RComponentDocument.h"
#include "platform/resources/Modules.h"
#include "platform/system/Files.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

RComponentManager::RComponentManager()
{
    // A group is a plain document made with the program-type constructor, so it is not opaque and
    // draws nothing but its children.
    RegisterComponentType(kGroupComponentType,
                          [](const RMBCString& type, const RComponentAttributes& attributes)
                          { return std::make_unique<RComponentDocument>(nullptr, attributes, type, 0); });
}

RComponentManager::~RComponentManager() = default;

int RComponentManager::LoadComponentServers()
{
    std::error_code error;
    const fs::path folder = fs::absolute(fs::path(ProgramFolder()) / "Components", error);
    // A missing folder is an ordinary case and means no servers, not a failure.
    if (error || !fs::is_directory(folder, error))
        return 0;
    std::vector<fs::path> libraries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".so")
            libraries.push_back(entry.path());
    // The same order on every machine, so the first maker of a type is known.
    std::sort(libraries.begin(), libraries.end());
    int taken = 0;
    for (const fs::path& library : libraries)
    {
        const HMODULE module = ModuleTable::LoadComponentServer(library);
        if (!module)
            continue;
        FARPROC entry = GetProcAddress(module, kComponentServerEntryName);
        if (entry != nullptr && TakeServer(reinterpret_cast<void*>(entry)))
            ++taken;
    }
    return taken;
}

bool RComponentManager::TakeServer(void* entry)
{
    const auto answer = reinterpret_cast<YComponentServerEntry>(entry);
    const RComponentServerRegistration* registration = answer();
    // The tests run left to right, so pfnCreateServer is read only once the version matches; in
    // another version only apiVersion is sure to be in its place.
    if (registration == nullptr || registration->apiVersion != kComponentServerApiVersion ||
        registration->pfnCreateServer == nullptr)
        return false;
    std::unique_ptr<RComponentServer> server(registration->pfnCreateServer());
    if (server == nullptr)
        return false;
    // If a.so and b.so both offer one type, a.so is loaded first and keeps it. The server of b.so
    // is still held and counted, even when none of its types is new.
    for (const RMBCString& type : server->GetComponentTypes())
        if (!IsComponentAvailable(type))
            m_ServerTypes.emplace(type, server.get());
    // Moving the unique_ptr leaves the server object where it is, so the pointers just put in
    // m_ServerTypes stay valid, also when the vector grows.
    m_Servers.push_back(Server{std::move(server)});
    return true;
}

void RComponentManager::RegisterComponentType(const RMBCString& componentType, YCreateDocument create)
{
    // A later registration replaces an earlier one, and it also takes precedence over a server
    // that already offers the type.
    m_ProgramTypes[componentType] = std::move(create);
}

bool RComponentManager::IsComponentAvailable(const RMBCString& componentType) const
{
    return m_ProgramTypes.contains(componentType) || m_ServerTypes.contains(componentType);
}

std::vector<RMBCString> RComponentManager::GetAvailableTypes() const
{
    std::vector<RMBCString> types;
    for (const auto& [type, create] : m_ProgramTypes)
        types.push_back(type);
    // A name the program registered after a server had offered it is in both maps; the test keeps
    // it from being listed twice.
    for (const auto& [type, server] : m_ServerTypes)
        if (!m_ProgramTypes.contains(type))
            types.push_back(type);
    std::sort(types.begin(), types.end());
    return types;
}

std::unique_ptr<RComponentDocument>
RComponentManager::CreateNewComponent(const RMBCString& componentType, RDocument* parent, RView* parentView,
                                      const RComponentAttributes& attributes, const RRealVectorRect& frame,
                                      std::uint8_t /*flag*/)
{
    std::unique_ptr<RComponentDocument> component = MakeComponent(componentType, attributes);
    if (component == nullptr)
        return nullptr;
    // Frame and parent are set before the view is made, so the view factory gets a component
    // already in place.
    component->SetFrame(frame);
    component->SetParentDocument(parent);
    if (m_CreateView)
        m_CreateView(*component, parentView);
    return component;
}

std::unique_ptr<RComponentDocument> RComponentManager::MakeComponent(const RMBCString& componentType,
                                                                     const RComponentAttributes& attributes)
{
    std::unique_ptr<RComponentDocument> component;
    if (const auto program = m_ProgramTypes.find(componentType); program != m_ProgramTypes.end())
        component = program->second(componentType, attributes);
    else if (const auto served = m_ServerTypes.find(componentType); served != m_ServerTypes.end())
    {
        std::unique_ptr<RComponentImplementation> implementation =
            served->second->CreateImplementation(componentType);
        // A null passed to the constructor would make an opaque component. Leaving component null
        // lets each caller decide what a failed creation means.
        if (implementation != nullptr)
            component =
                std::make_unique<RComponentDocument>(attributes, componentType, std::move(implementation));
    }
    return component;
}

std::unique_ptr<RComponentDocument>
RComponentManager::CreateComponentForReading(const RMBCString& componentType)
{
    std::unique_ptr<RComponentDocument> component = MakeComponent(componentType, RComponentAttributes());
    if (component == nullptr)
        component = std::make_unique<RComponentDocument>(RComponentAttributes(), componentType, nullptr);
    return component;
}

RComponentManager* RComponentManager::GetComponentManager()
{
    return RApplication::m_gsApplicationGlobals.m_pComponentManager;
}
