// The contract between the program and a component server (a plug-in in the
// program folder's Components/). A server makes one implementation per
// component of the types it offers; the implementation holds the
// component's own data, reads and writes it, draws it and answers
// interfaces by number. Everything else of a component (type, attributes,
// frame, effects, context data, file layout) is the framework's, so
// servers stay thin.
//
// A server library exports one C function named kComponentServerEntryName
// answering a static registration record. The program compares the API
// version before it calls anything else of the library, so a server built
// for another version is skipped without running its code.
#pragma once

#include "framework/components/interfaces/RInterface.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RPoint.h"
#include "framework_templates/RRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class R2dTransform;
class RArchive;
class RComponentDocument;
class RDrawingSurface;
class RMergeEntry;

// Raised whenever a class below changes shape.
inline constexpr std::uint32_t kComponentServerApiVersion = 4;

class RComponentImplementation
{
public:
    virtual ~RComponentImplementation() = default;

    // Reads the server's data from the archive's position to its end. Every
    // read is bounded by the archive; a short or foreign record throws
    // kDataFormatInvalid and the implementation keeps what it held.
    virtual void Read(RArchive& data) = 0;
    virtual void Write(RArchive& data) const = 0;
    // Draws the component: size is its frame in 1/1440 inch, transform maps
    // that frame (origin top-left) onto the surface, clip is the device area
    // being drawn. Drawing nothing at all is a fault: every type shows itself.
    virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                        const RRealSize& size) const = 0;
    // A new interface object for id, or null when the type does not answer
    // it. The object may keep a reference to owner and to this
    // implementation; the caller deletes it before the component goes.
    virtual std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& owner) = 0;
    // A deep copy, for copies of the component (clipboard, undo of edits).
    virtual std::unique_ptr<RComponentImplementation> Clone() const = 0;
    // The frame changed size; a type that lays itself out to its frame
    // (text, headlines, calendars) does it here.
    virtual void FrameResized(const RRealSize& /*size*/) {}
    // The size the content has of itself (a headline's text at its face's
    // proportions); the frame's size for types that take any.
    virtual RRealSize GetDataSize(const RRealSize& frame) const { return frame; }
    // Whether the design repeats across the frame (tiled backdrops and
    // backgrounds) instead of being drawn to it.
    virtual bool IsTiled() const { return false; }
    // Merge fields: whether the component holds any, and the entry they
    // draw from from now on (null: each field shows its caption). False
    // when the component cannot show the entry; a type without fields
    // takes every entry.
    virtual bool HasMergeFields() const { return false; }
    virtual bool Associate(const RMergeEntry* /*entry*/) { return true; }
};

class RComponentServer
{
public:
    virtual ~RComponentServer() = default;

    // The component types this server makes.
    virtual std::vector<RMBCString> GetComponentTypes() const = 0;
    // A new implementation of a type of GetComponentTypes, with the type's
    // default data; null for any other type.
    virtual std::unique_ptr<RComponentImplementation>
    CreateImplementation(const RMBCString& componentType) = 0;
};

// The registration record a server library answers; apiVersion comes first
// and keeps its place in every version.
struct RComponentServerRegistration
{
    std::uint32_t apiVersion;
    // A new server object, owned by the program from then on.
    RComponentServer* (*pfnCreateServer)();
};

using YComponentServerEntry = const RComponentServerRegistration* (*)();
inline constexpr const char kComponentServerEntryName[] = "ComponentServerRegistration";

// How a server library declares its entry:
//   extern "C" DESIGNER_COMPONENT_SERVER_EXPORT const RComponentServerRegistration*
//   ComponentServerRegistration();
#define DESIGNER_COMPONENT_SERVER_EXPORT __attribute__((visibility("default")))
