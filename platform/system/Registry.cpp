/*
 * Answers registry calls from an in-memory tree that mirrors one text file. A call takes the
 * current store, locks its mutex and resolves the handle to a root index and folded names, which
 * are looked up afresh. Reads compare the file's stamp and reload when it differs. Changes parse
 * the file again, carry the volatile keys over, apply the edit and produce new text only when a
 * lasting key changed. Pointers into the tree hold only until the next Find or Change, and only
 * under the mutex.
 */
#include "platform/system/Registry.h"

#include "platform/system/AtomicFile.h"
#include "platform/system/RegistryTree.h"
#include "platform/system/StoreRoot.h"
#include "platform/system/SystemErrors.h"

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>

namespace
{
// A key as a handle names it: a root and the folded names below it. Keys are
// found again by path on every call, so a handle to a deleted key fails.
struct RKeyPath
{
    std::size_t root = 0;
    std::vector<std::string> names;
};

// Identifies one state of the file. The default, with size -1, stands for a file that cannot be
// examined, so its appearing or vanishing counts as a change too.
struct RFileStamp
{
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modified = 0;
    friend bool operator==(const RFileStamp&, const RFileStamp&) = default;
};

// Size -2 is neither a real size nor the -1 of a missing file, so this stamp never matches and
// forces a reload.
constexpr RFileStamp kStale{0, -2, 0};

// Cuts a path at backslashes and drops empty parts, so \Soft\\App gives Soft and App. A null or
// empty path gives no names, which callers take as the starting key itself.
std::vector<std::string> SplitSubKey(const char* subKey)
{
    std::vector<std::string> names;
    if (subKey == nullptr)
        return names;
    std::string_view rest(subKey);
    while (!rest.empty())
    {
        const auto slash = rest.find('\\');
        const std::string_view name = rest.substr(0, slash);
        if (!name.empty())
            names.emplace_back(name);
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return names;
}

// What a change did; only a change to lasting keys rewrites the file.
enum class EChange
{
    kNone,
    kVolatile,
    kLasting
};

// The registry of one store root. Changes run under the file's lock on the
// file's newest contents, so writers in other processes are never undone.
class RRegistryStore
{
public:
    explicit RRegistryStore(std::string root) : fPath(std::move(root) + "registry")
    {
        // The stamp is taken before the file is read: a write that lands in between costs one more
        // reload, whereas the other order would hide it. RefreshIfChanged keeps the same order.
        fStamp = Stamp();
        Reload();
    }

    std::uint64_t Generation() const { return fGeneration; }
    void SetGeneration(std::uint64_t generation) { fGeneration = generation; }

    std::mutex& Mutex() { return fMutex; }

    // Predefined handles map to a root by subtraction: HKEY_LOCAL_MACHINE, 0x80000002, gives root
    // 2 with no names. The path comes back as a copy, which callers may extend without altering
    // the handle.
    std::optional<RKeyPath> PathOf(HKEY key) const
    {
        if (key.id >= HKEY_CLASSES_ROOT.id && key.id <= HKEY_LOCAL_MACHINE.id)
            return RKeyPath{key.id - HKEY_CLASSES_ROOT.id, {}};
        const auto found = fHandles.find(key.id);
        if (found == fHandles.end())
            return std::nullopt;
        return found->second;
    }

    HKEY AddHandle(RKeyPath path)
    {
        const HKEY key(fNextHandle++);
        fHandles.emplace(key.id, std::move(path));
        return key;
    }

    bool RemoveHandle(HKEY key) { return fHandles.erase(key.id) != 0; }

    // The refresh may replace the whole tree, so a pointer from an earlier Find must not be kept
    // across this call.
    RRegistryKey* Find(const RKeyPath& path)
    {
        RefreshIfChanged();
        return FindIn(fTree, path);
    }

    // Runs change on the newest tree; answers its result and, when lasting
    // keys changed but could not be written, ERROR_ACCESS_DENIED.
    LONG Change(const std::function<LONG(RRegistryTree&, EChange&)>& change)
    {
        if (!EnsureStoreRoot())
            return ERROR_ACCESS_DENIED;
        LONG result = ERROR_SUCCESS;
        const bool written = UpdateFileAtomically(
            fPath,
            [&](const std::optional<std::string>& current)
            {
                // Starts from the file's current text rather than from fTree, then carries over
                // the volatile keys, which the text does not hold. fTree is replaced before the
                // edit runs, so the edited tree is the one that gets serialised.
                RRegistryTree fresh = ParseRegistryFile(current ? *current : std::string());
                GraftVolatileKeys(fTree, fresh);
                fTree = std::move(fresh);
                EChange kind = EChange::kNone;
                result = change(fTree, kind);
                return kind == EChange::kLasting ? std::optional<std::string>(SerialiseRegistryFile(fTree))
                                                 : std::nullopt;
            });
        // The next read looks at the file again: another writer may follow ours.
        fStamp = kStale;
        // After a failed write fTree still holds the edit, but the stale stamp makes the next Find
        // reload from the file and drop its lasting part.
        return written ? result : ERROR_ACCESS_DENIED;
    }

    // Walks down one folded name at a time; an empty path gives the root itself. It does no
    // refresh, so the callbacks of Change can use it on the tree they were handed.
    static RRegistryKey* FindIn(RRegistryTree& tree, const RKeyPath& path)
    {
        RRegistryKey* key = &tree.roots[path.root];
        for (const std::string& name : path.names)
        {
            key = key->Find(name);
            if (key == nullptr)
                return nullptr;
        }
        return key;
    }

private:
    // Time is kept in nanoseconds: 2 s and 5 ns become 2000000005. The inode helps to tell a
    // replacement file from the old one when size and time agree.
    RFileStamp Stamp() const
    {
        struct stat info
        {
        };
        if (::stat(fPath.c_str(), &info) != 0)
            return RFileStamp{};
        return RFileStamp{info.st_ino, info.st_size,
                          static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    }

    // When no text can be read, the tree is left with bare roots and the volatile keys that still
    // find a parent. Grafting moves keys out of the old tree, so the replacement must follow at
    // once.
    void Reload()
    {
        const std::optional<std::string> text = ReadWholeFile(fPath);
        RRegistryTree fresh = ParseRegistryFile(text ? *text : std::string());
        GraftVolatileKeys(fTree, fresh);
        fTree = std::move(fresh);
    }

    void RefreshIfChanged()
    {
        const RFileStamp stamp = Stamp();
        if (stamp == fStamp)
            return;
        fStamp = stamp;
        Reload();
    }

    std::string fPath;
    std::uint64_t fGeneration = 0;
    std::mutex fMutex;
    RRegistryTree fTree;
    RFileStamp fStamp;
    // Guarded by fMutex, like the tree and the stamp. Entries outlive their key: if a key is
    // created again at the same path, the old handle reaches it.
    std::unordered_map<std::uint32_t, RKeyPath> fHandles;
    std::uint32_t fNextHandle = 0x100;
};

// Guards gStore and its generation. It is released before a store's own mutex is taken, so the two
// are never held together.
std::mutex gStoreMutex;
std::shared_ptr<RRegistryStore> gStore;

// The store of the current root; a new root or a reset starts a new one.
std::shared_ptr<RRegistryStore> CurrentStore()
{
    std::lock_guard lock(gStoreMutex);
    // Read before StoreRoot: if the root changes in between, the store carries the older number
    // and the next call builds another. A new store starts without handles or volatile keys.
    const std::uint64_t generation = StoreGeneration();
    if (!gStore || gStore->Generation() != generation)
    {
        gStore = std::make_shared<RRegistryStore>(StoreRoot());
        gStore->SetGeneration(generation);
    }
    return gStore;
}

std::string ValueName(const char* name)
{
    return name == nullptr ? std::string() : std::string(name);
}

// Copies the value's data the way queries and enumeration answer it.
LONG AnswerData(const RRegistryValue& value, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (type != nullptr)
        *type = value.type;
    if (dataSize == nullptr)
        return ERROR_SUCCESS;
    // Without a buffer this is a size query and succeeds. With 4 bytes offered for 10, nothing is
    // copied, the size becomes 10 and the answer is ERROR_MORE_DATA.
    const DWORD needed = static_cast<DWORD>(value.data.size());
    if (data != nullptr && *dataSize < needed)
    {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    if (data != nullptr && needed > 0)
        std::memcpy(data, value.data.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

LONG AnswerName(const std::string& text, char* name, DWORD* nameLength)
{
    if (name == nullptr || nameLength == nullptr)
        return ERROR_INVALID_PARAMETER;
    // The buffer size counts the terminator but the answered length does not: "Run" needs 4
    // characters and answers 3.
    if (*nameLength <= text.size())
        return ERROR_MORE_DATA;
    std::memcpy(name, text.c_str(), text.size() + 1);
    *nameLength = static_cast<DWORD>(text.size());
    return ERROR_SUCCESS;
}

// The live key an open handle names, or null with the error the call
// answers: an unknown handle, or a key deleted since it was opened. The
// caller holds the store's lock.
RRegistryKey* FindOpenKey(RRegistryStore& store, HKEY key, LONG& error)
{
    const std::optional<RKeyPath> path = store.PathOf(key);
    if (!path)
    {
        error = ERROR_INVALID_HANDLE;
        return nullptr;
    }
    RRegistryKey* found = store.Find(*path);
    if (found == nullptr)
        error = ERROR_KEY_DELETED;
    return found;
}
} // namespace

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM, HKEY* result)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = HKEY();
    const auto store = CurrentStore();
    // Declared after store, so on return the mutex is unlocked before the last reference to its
    // store can go. The reference also keeps the store alive if another thread switches to a new
    // one.
    std::lock_guard lock(store->Mutex());
    std::optional<RKeyPath> path = store->PathOf(key);
    if (!path)
        return ERROR_INVALID_HANDLE;
    // Checked before the sub-key is added, so that a deleted start key and a missing sub-key get
    // different errors.
    if (store->Find(*path) == nullptr)
        return ERROR_KEY_DELETED;
    for (const std::string& name : SplitSubKey(subKey))
        path->names.push_back(FoldName(name));
    if (store->Find(*path) == nullptr)
        return ERROR_FILE_NOT_FOUND;
    *result = store->AddHandle(std::move(*path));
    return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD options, REGSAM, const void*,
                    HKEY* result, DWORD* disposition)
{
    if (result == nullptr)
        return ERROR_INVALID_PARAMETER;
    *result = HKEY();
    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    const std::optional<RKeyPath> start = store->PathOf(key);
    if (!start)
        return ERROR_INVALID_HANDLE;
    const std::vector<std::string> names = SplitSubKey(subKey);
    // A key that is there already is only opened: nothing to change, so no
    // locked re-read of the file and no reload on the next read.
    RKeyPath existing = *start;
    for (const std::string& name : names)
        existing.names.push_back(FoldName(name));
    if (store->Find(existing) != nullptr)
    {
        if (disposition != nullptr)
            *disposition = REG_OPENED_EXISTING_KEY;
        *result = store->AddHandle(std::move(existing));
        return ERROR_SUCCESS;
    }
    const bool makeVolatile = (options & REG_OPTION_VOLATILE) != 0;
    bool created = false;
    RKeyPath path = *start;
    // Walks again on the newest tree, as another process may have made some of these keys since
    // the check above. The callback extends path as it goes, so it must run only once a call.
    // Creating A\B\C where only A exists adds B and C in one change.
    const LONG answer = store->Change(
        [&](RRegistryTree& tree, EChange& change)
        {
            RRegistryKey* current = RRegistryStore::FindIn(tree, path);
            if (current == nullptr)
                return ERROR_KEY_DELETED;
            for (const std::string& name : names)
            {
                const std::string folded = FoldName(name);
                path.names.push_back(folded);
                if (RRegistryKey* existing = current->Find(folded))
                {
                    current = existing;
                    continue;
                }
                // WriteKey leaves out everything below a volatile key, so a lasting key here would
                // never reach the file. The refusal can only come before this call has made a key,
                // since the keys it makes are then lasting themselves; nothing is left half built.
                if (current->isVolatile && !makeVolatile)
                    return ERROR_CHILD_MUST_BE_VOLATILE;
                auto child = std::make_unique<RRegistryKey>();
                child->name = name;
                child->isVolatile = makeVolatile;
                current = current->subKeys.emplace(folded, std::move(child)).first->second.get();
                created = true;
                if (!makeVolatile)
                    change = EChange::kLasting;
                else if (change == EChange::kNone)
                    change = EChange::kVolatile;
            }
            return ERROR_SUCCESS;
        });
    if (answer != ERROR_SUCCESS)
        return answer;
    if (disposition != nullptr)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = store->AddHandle(std::move(path));
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key)
{
    // Predefined roots have no entry in the handle map; closing one succeeds and leaves it usable.
    if (key.id >= HKEY_CLASSES_ROOT.id && key.id <= HKEY_LOCAL_MACHINE.id)
        return ERROR_SUCCESS;
    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    return store->RemoveHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    LONG error = ERROR_SUCCESS;
    RRegistryKey* found = FindOpenKey(*store, key, error);
    if (found == nullptr)
        return error;
    const RRegistryValue* value = found->FindValue(ValueName(valueName));
    if (value == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return AnswerData(*value, type, data, dataSize);
}

LONG RegSetValueEx(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD dataSize)
{
    // Null data is accepted with size 0 and stores an empty value, which for the string types
    // becomes a lone terminator.
    if ((data == nullptr && dataSize != 0) || (type == REG_DWORD && dataSize != sizeof(DWORD)))
        return ERROR_INVALID_PARAMETER;
    RRegistryValue value{ValueName(valueName), type, {}};
    if (dataSize != 0)
        value.data.assign(data, data + dataSize);
    // A string read back is always terminated, whatever size it was set with.
    if ((type == REG_SZ || type == REG_EXPAND_SZ) && (value.data.empty() || value.data.back() != 0))
        value.data.push_back(0);

    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    const std::optional<RKeyPath> path = store->PathOf(key);
    if (!path)
        return ERROR_INVALID_HANDLE;
    return store->Change(
        [&](RRegistryTree& tree, EChange& change)
        {
            RRegistryKey* found = RRegistryStore::FindIn(tree, *path);
            if (found == nullptr)
                return ERROR_KEY_DELETED;
            // An existing value keeps its place and the spelling of its name; only type and data
            // change.
            if (RRegistryValue* existing = found->FindValue(value.name))
            {
                existing->type = value.type;
                existing->data = std::move(value.data);
            }
            else
            {
                found->values.push_back(std::move(value));
            }
            change = found->isVolatile ? EChange::kVolatile : EChange::kLasting;
            return ERROR_SUCCESS;
        });
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD*, char* keyClass,
                  DWORD* classLength, FILETIME* lastWriteTime)
{
    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    LONG error = ERROR_SUCCESS;
    RRegistryKey* found = FindOpenKey(*store, key, error);
    if (found == nullptr)
        return error;
    // Tested first because advancing a map iterator past the end is undefined. The index is a
    // position in the present order, so adding or deleting a sub-key between calls shifts those
    // after it.
    if (index >= found->subKeys.size())
        return ERROR_NO_MORE_ITEMS;
    auto child = found->subKeys.begin();
    std::advance(child, index);
    const LONG answer = AnswerName(child->second->name, name, nameLength);
    if (answer != ERROR_SUCCESS)
        return answer;
    if (keyClass != nullptr && classLength != nullptr && *classLength > 0)
        keyClass[0] = '\0';
    if (classLength != nullptr)
        *classLength = 0;
    if (lastWriteTime != nullptr)
        *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameLength, DWORD*, DWORD* type, BYTE* data,
                  DWORD* dataSize)
{
    if (data != nullptr && dataSize == nullptr)
        return ERROR_INVALID_PARAMETER;
    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    LONG error = ERROR_SUCCESS;
    RRegistryKey* found = FindOpenKey(*store, key, error);
    if (found == nullptr)
        return error;
    if (index >= found->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RRegistryValue& value = found->values[index];
    // The name is written before the data is tried. If the data does not fit, nameLength already
    // holds the name's length, so a retry has to set it to the buffer size again.
    const LONG answer = AnswerName(value.name, name, nameLength);
    if (answer != ERROR_SUCCESS)
        return answer;
    return AnswerData(value, type, data, dataSize);
}

LONG RegDeleteKey(HKEY key, const char* subKey)
{
    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    const std::optional<RKeyPath> start = store->PathOf(key);
    if (!start)
        return ERROR_INVALID_HANDLE;
    RKeyPath path = *start;
    for (const std::string& name : SplitSubKey(subKey))
        path.names.push_back(FoldName(name));
    // No names means a predefined root, which cannot be deleted. On other handles a null sub-key
    // deletes the key the handle names.
    if (path.names.empty())
        return ERROR_ACCESS_DENIED;
    return store->Change(
        [&](RRegistryTree& tree, EChange& change)
        {
            RKeyPath parentPath = path;
            parentPath.names.pop_back();
            RRegistryKey* parent = RRegistryStore::FindIn(tree, parentPath);
            RRegistryKey* target = parent != nullptr ? parent->Find(path.names.back()) : nullptr;
            if (target == nullptr)
                return ERROR_FILE_NOT_FOUND;
            // Volatile sub-keys count too, since they were grafted into this tree before the
            // callback ran.
            if (!target->subKeys.empty())
                return ERROR_ACCESS_DENIED;
            // Read before the erase, which destroys target.
            change = target->isVolatile ? EChange::kVolatile : EChange::kLasting;
            parent->subKeys.erase(path.names.back());
            return ERROR_SUCCESS;
        });
}

LONG RegDeleteValue(HKEY key, const char* valueName)
{
    const auto store = CurrentStore();
    std::lock_guard lock(store->Mutex());
    const std::optional<RKeyPath> path = store->PathOf(key);
    if (!path)
        return ERROR_INVALID_HANDLE;
    const std::string folded = FoldName(ValueName(valueName));
    return store->Change(
        [&](RRegistryTree& tree, EChange& change)
        {
            RRegistryKey* found = RRegistryStore::FindIn(tree, *path);
            if (found == nullptr)
                return ERROR_KEY_DELETED;
            for (auto value = found->values.begin(); value != found->values.end(); ++value)
            {
                if (FoldName(value->name) == folded)
                {
                    // Erasing invalidates the iterator, so the loop is left at once. Later values
                    // move down one index.
                    found->values.erase(value);
                    change = found->isVolatile ? EChange::kVolatile : EChange::kLasting;
                    return ERROR_SUCCESS;
                }
            }
            return ERROR_FILE_NOT_FOUND;
        });
}
