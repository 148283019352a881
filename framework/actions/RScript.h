// A recorded run of actions: each entry is an action's name and the bytes
// the action wrote for itself. Replaying makes each action again by name and
// sends it; nothing is recorded while a replay runs.
#pragma once

#include "framework/storage/RBufferStream.h"
#include "framework/text/RMBCString.h"

#include <functional>
#include <memory>
#include <vector>

class RAction;

class RScript
{
public:
    void StartRecording() { m_fRecording = true; }
    void StopRecording() { m_fRecording = false; }
    // Recording and no replay running.
    bool IsRecording() const { return m_fRecording && !m_fReplaying; }

    // Adds an entry for the action when recording and the action writes
    // itself; answers whether an entry was added.
    bool Record(const RAction& action);
    // The open entry's data while an action writes itself or is made again
    // from it.
    RBufferStream& GetEntryData() { return m_Entry; }

    std::size_t CountEntries() const { return m_Entries.size(); }
    const RMBCString& GetEntryName(std::size_t index) const { return m_Entries.at(index).name; }
    void Clear() { m_Entries.clear(); }

    // Makes an action from a name and the entry data (GetEntryData), or null.
    using YCreateAction = std::function<std::unique_ptr<RAction>(const RMBCString& name, RScript& script)>;
    // Performs an action made again.
    using YSendAction = std::function<bool(std::unique_ptr<RAction> action)>;
    // Replays every entry in order with recording suspended; stops at the
    // first entry that cannot be made or fails, answering false.
    bool Replay(const YCreateAction& create, const YSendAction& send);

private:
    struct Entry
    {
        RMBCString name;
        std::vector<std::uint8_t> data;
    };

    std::vector<Entry> m_Entries;
    RBufferStream m_Entry;
    bool m_fRecording = false;
    bool m_fReplaying = false;
};
