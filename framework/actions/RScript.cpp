/*
 * Records actions as a name plus bytes and replays them through two callbacks. Both directions
 * share m_Entry: an action writes into it while recording, and the create callback can read from
 * it while replaying.
 */
#include "framework/actions/RScript.h"

#include "framework/actions/RAction.h"

bool RScript::Record(const RAction& action)
{
    if (!IsRecording())
        return false;
    // A fresh buffer keeps the previous entry's bytes out of this one.
    m_Entry = RBufferStream();
    if (!action.WriteScript(*this))
        return false;
    m_Entries.push_back(
        Entry{action.GetActionName(),
              std::vector<std::uint8_t>(m_Entry.GetBuffer(), m_Entry.GetBuffer() + m_Entry.GetSize())});
    return true;
}

bool RScript::Replay(const YCreateAction& create, const YSendAction& send)
{
    // Puts the flag back on every way out, and to its earlier value, so the end of a nested replay
    // does not resume recording.
    struct Suspend
    {
        bool& flag;
        bool was;
        explicit Suspend(bool& f) : flag(f), was(f) { flag = true; }
        ~Suspend() { flag = was; }
    } suspend(m_fReplaying);
    // Entries recorded while replaying would change the list being walked.
    const std::vector<Entry> entries = m_Entries;
    for (const Entry& entry : entries)
    {
        m_Entry = RBufferStream(entry.data.data(), static_cast<std::uint32_t>(entry.data.size()));
        std::unique_ptr<RAction> action = create(entry.name, *this);
        if (action == nullptr || !send(std::move(action)))
            return false;
    }
    return true;
}
