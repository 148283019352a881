/*
 * Holds cursors as QCursor objects in one process-wide table and hands out numeric handles to
 * them. LoadCursor shares one handle per module and name, while LoadCursorImage and
 * CreateCursorFromResource add a new entry each time for the caller to destroy. SetCursor looks a
 * handle up and puts its shape on a window's widget. One mutex guards the table; decoding and the
 * calls to windows are done without holding it.
 */
#include "platform/bitmaps/Cursors.h"

#include "platform/resources/ImageResources.h"
#include "platform/resources/Resources.h"
#include "platform/window/Window.h"
#include "platform/window/WindowWidget.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace
{
struct RCursorEntry
{
    QCursor cursor;
    // Set for handles from LoadCursor, which DestroyCursor must leave in the table.
    bool shared = false;
};

struct RCursorTable
{
    std::mutex lock;
    std::unordered_map<std::uint32_t, RCursorEntry> cursors;
    // Shared handles by module and name (ids as "#<id>").
    std::map<std::pair<std::uint32_t, std::string>, HCURSOR> loaded;
    // Starts at 1 because id 0 is the null handle.
    std::uint32_t nextId = 1;
    HCURSOR current;
};

// Allocated once and never freed, so its QCursor objects are not destroyed during program exit.
RCursorTable& Table()
{
    static RCursorTable* table = new RCursorTable;
    return *table;
}

// Maps the standard Windows cursor ids to Qt shapes. A text name, or an id not listed, has no
// standard shape.
std::optional<Qt::CursorShape> StandardShape(LPCSTR name)
{
    if (!IS_INTRESOURCE(name))
        return std::nullopt;
    switch (reinterpret_cast<std::uintptr_t>(name))
    {
    case 32512:
        return Qt::ArrowCursor;
    case 32513:
        return Qt::IBeamCursor;
    case 32514:
        return Qt::WaitCursor;
    case 32515:
        return Qt::CrossCursor;
    case 32516:
        return Qt::UpArrowCursor;
    case 32642:
        return Qt::SizeFDiagCursor;
    case 32643:
        return Qt::SizeBDiagCursor;
    case 32644:
        return Qt::SizeHorCursor;
    case 32645:
        return Qt::SizeVerCursor;
    case 32646:
        return Qt::SizeAllCursor;
    case 32648:
        return Qt::ForbiddenCursor;
    case 32649:
        return Qt::PointingHandCursor;
    case 32650:
        return Qt::BusyCursor;
    default:
        return std::nullopt;
    }
}

std::optional<QCursor> CursorOf(const CursorResource& decoded, int cx, int cy)
{
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(decoded.png.data()),
                            static_cast<int>(decoded.png.size()), "PNG"))
        return std::nullopt;
    int hotX = decoded.hotX;
    int hotY = decoded.hotY;
    // Scales only when both sizes are positive. The hot spot is scaled first, while image still
    // has its old size: x = 8 in a 32-pixel image becomes 8 * 48 / 32 = 12 at 48 pixels.
    if (cx > 0 && cy > 0 && (cx != image.width() || cy != image.height()))
    {
        hotX = hotX * cx / image.width();
        hotY = hotY * cy / image.height();
        image = image.scaled(cx, cy);
    }
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

std::optional<QCursor> CursorFromResource(HINSTANCE instance, LPCSTR name, int cx, int cy)
{
    const HRSRC resource = FindResource(instance, name, RT_CURSOR);
    const HGLOBAL data = resource ? LoadResource(instance, resource) : HGLOBAL();
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes)
        return std::nullopt;
    const auto decoded = CursorResource::Decode(
        std::span(static_cast<const std::byte*>(bytes), SizeofResource(instance, resource)));
    return decoded ? CursorOf(*decoded, cx, cy) : std::nullopt;
}

// The caller must already hold the table's lock; taking it again here would deadlock, as
// std::mutex is not recursive.
HCURSOR AddLocked(QCursor cursor, bool shared)
{
    const HCURSOR handle(Table().nextId++);
    Table().cursors[handle.id] = RCursorEntry{std::move(cursor), shared};
    return handle;
}

std::string Key(LPCSTR name)
{
    return IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(name))
                                : ResourceName::FromText(name).Text();
}
} // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    if (!name)
        return HCURSOR();
    const auto key = std::make_pair(instance.id, Key(name));
    {
        // Held just for the lookup, so other threads are not blocked while the cursor is decoded.
        std::lock_guard lock(Table().lock);
        if (const auto found = Table().loaded.find(key); found != Table().loaded.end())
            return found->second;
    }
    std::optional<QCursor> cursor;
    // Standard shapes apply only with a null module. An id without one falls through to the
    // resources.
    if (!instance)
        if (const auto shape = StandardShape(name))
            cursor = QCursor(*shape);
    if (!cursor)
        cursor = CursorFromResource(instance, name, 0, 0);
    if (!cursor)
        return HCURSOR();
    std::lock_guard lock(Table().lock);
    // Another thread may have loaded the same cursor since the first lookup; returning its handle
    // keeps one handle per key.
    if (const auto found = Table().loaded.find(key); found != Table().loaded.end())
        return found->second;
    const HCURSOR handle = AddLocked(std::move(*cursor), true);
    Table().loaded[key] = handle;
    return handle;
}

// Neither looks in the shared list nor adds to it, so each call makes a cursor of its own.
HCURSOR LoadCursorImage(HINSTANCE instance, LPCSTR name, int cx, int cy)
{
    if (!name)
        return HCURSOR();
    auto cursor = CursorFromResource(instance, name, cx, cy);
    if (!cursor)
        return HCURSOR();
    std::lock_guard lock(Table().lock);
    return AddLocked(std::move(*cursor), false);
}

HCURSOR CreateCursorFromResource(const CursorResource& resource)
{
    auto cursor = CursorOf(resource, 0, 0);
    if (!cursor)
        return HCURSOR();
    std::lock_guard lock(Table().lock);
    return AddLocked(std::move(*cursor), false);
}

// Answers FALSE only for an unknown handle. A shared cursor reports success but stays, since other
// callers may hold the same handle.
BOOL DestroyCursor(HCURSOR cursor)
{
    std::lock_guard lock(Table().lock);
    const auto found = Table().cursors.find(cursor.id);
    if (found == Table().cursors.end())
        return FALSE;
    if (!found->second.shared)
        Table().cursors.erase(found);
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    // A null cursor hides the pointer, so the shape starts out blank.
    QCursor shape(Qt::BlankCursor);
    HCURSOR previous;
    {
        std::lock_guard lock(Table().lock);
        previous = Table().current;
        if (cursor)
        {
            const auto found = Table().cursors.find(cursor.id);
            // An unknown handle changes nothing and returns the cursor still in force.
            if (found == Table().cursors.end())
                return previous;
            // Copied under the lock, so the shape stays usable below even if another thread
            // destroys the entry.
            shape = found->second.cursor;
        }
        Table().current = cursor;
    }
    // The window with the mouse capture comes first; otherwise the one under the pointer gets the
    // shape. Without a widget there, just the current handle changes.
    HWND target = GetCapture();
    if (!target)
    {
        POINT point;
        GetCursorPos(&point);
        target = WindowFromPoint(point);
    }
    if (RWindowWidget* widget = GetWindowWidget(target))
        widget->setCursor(shape);
    return previous;
}

HCURSOR GetCursor()
{
    std::lock_guard lock(Table().lock);
    return Table().current;
}
