// Installs a message-box sink that records every request and answers a set
// value, and a string source over a small table; both are restored after.
#pragma once

#include "framework/core/MessageBoxSink.h"
#include "framework/core/StringSource.h"

#include <map>
#include <vector>

// Lives for the length of a test. Both callbacks hold this object's address, so it can't be copied
// and must outlive every alert raised. Nested recorders have to be destroyed in reverse order, or
// the wrong sink and source are put back.
class RecordingAlerts
{
public:
    explicit RecordingAlerts(std::map<YResourceId, RMBCString> strings = {}) : m_Strings(std::move(strings))
    {
        // The setter returns the sink it replaces, which is kept for the destructor.
        m_PreviousSink = SetMessageBoxSink(
            [this](const RMessageBoxRequest& request)
            {
                m_Requests.push_back(request);
                return m_Answer;
            });
        m_PreviousSource = SetStringSource(
            [this](YResourceId id) -> std::optional<RMBCString>
            {
                const auto found = m_Strings.find(id);
                // No value means the string is missing, which differs from a string that is empty.
                if (found == m_Strings.end())
                    return std::nullopt;
                return found->second;
            });
    }
    ~RecordingAlerts()
    {
        SetMessageBoxSink(std::move(m_PreviousSink));
        SetStringSource(std::move(m_PreviousSource));
    }
    RecordingAlerts(const RecordingAlerts&) = delete;
    RecordingAlerts& operator=(const RecordingAlerts&) = delete;

    void Answer(YAlertValues answer) { m_Answer = answer; }
    const std::vector<RMessageBoxRequest>& Requests() const { return m_Requests; }

private:
    std::map<YResourceId, RMBCString> m_Strings;
    std::vector<RMessageBoxRequest> m_Requests;
    // Returned for every request until Answer sets another value, which then stays in force.
    YAlertValues m_Answer = kAlertOk;
    RAlertMessageSink m_PreviousSink;
    RStringSource m_PreviousSource;
};
