// The modal runner of tests. Each modal dialog runs the script queued for its
// template, on the live dialog, after its initialisation and the messages it
// posted; message boxes are recorded and answer from their own queue; beeps
// are recorded. An unscripted dialog or message box, a script that leaves its
// dialog open or outlives it, and anything queued but never used are
// reported to the failure callback (a test's ADD_FAILURE).
#pragma once

#include "platform/dialogs/MessageBox.h"
#include "platform/dialogs/ModalRunner.h"
#include "platform/resources/ResourceName.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CDialog;
class RFakeClock;

// Dispatches the calling thread's posted messages, as the loop would (the
// windows' pre-translation first), until none is left.
void PumpPostedMessages();

class RDialogScript
{
public:
    using RStep = std::function<void(CDialog& dialog)>;

    RDialogScript& SetText(int id, std::string text);
    RDialogScript& SetCheck(int id, UINT state);
    // A button click (BM_CLICK: the button updates its state and sends
    // BN_CLICKED); an id without a control sends BN_CLICKED itself.
    RDialogScript& Click(int id);
    RDialogScript& Advance(RFakeClock& clock, std::uint64_t ms);
    RDialogScript& Do(RStep step);
    RDialogScript& End(int result);

    const std::vector<RStep>& Steps() const { return m_steps; }

private:
    std::vector<RStep> m_steps;
};

struct RRecordedMessageBox
{
    std::string text;
    std::string caption;
    UINT type = 0;
    int answer = 0;
};

class RScriptedModalRunner : public RModalRunner
{
public:
    using RFailure = std::function<void(const std::string& message)>;

    // Puts itself in place as the modal runner and the message box and beep
    // sinks; the destructor puts the previous ones back.
    explicit RScriptedModalRunner(RFailure failure);
    ~RScriptedModalRunner() override;
    RScriptedModalRunner(const RScriptedModalRunner&) = delete;
    RScriptedModalRunner& operator=(const RScriptedModalRunner&) = delete;

    // Scripts for one template run in the order queued.
    void Queue(UINT templateId, RDialogScript script);
    void Queue(const char* templateName, RDialogScript script);
    void QueueMessageBoxAnswer(int answer);

    const std::vector<RRecordedMessageBox>& MessageBoxes() const { return m_messageBoxes; }
    const std::vector<UINT>& Beeps() const { return m_beeps; }
    // Reports what is still queued, and forgets it.
    void CheckAllUsed();

    void Run(CDialog& dialog) override;

private:
    int AnswerMessageBox(const RMessageBoxCall& call);

    RFailure m_failure;
    std::map<ResourceName, std::deque<RDialogScript>> m_scripts;
    std::deque<int> m_answers;
    std::vector<RRecordedMessageBox> m_messageBoxes;
    std::vector<UINT> m_beeps;
    RModalRunner* m_previousRunner = nullptr;
    RMessageBoxSink m_previousMessageBox;
    RMessageBeepSink m_previousBeep;
};
