/*
 * Drives modal dialogs and message boxes from queued scripts and answers. The builder methods of a
 * script only append steps; they run later, when Run takes the script queued for the dialog's
 * template and executes it step by step, pumping posted messages after each one. Message boxes
 * that come up meanwhile take their answers from a separate queue. Mismatches go to the failure
 * callback, and the dialog or box still gets a cancelling answer so that its caller can continue.
 */
#include "platform/dialogs/ScriptedModalRunner.h"

#include "platform/controls/ControlDefs.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/CDialog.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Timers.h"

namespace
{
std::string NameText(const ResourceName& name)
{
    return name.IsId() ? std::to_string(name.Id()) : "\"" + name.Text() + "\"";
}

// The answer of a message box that nobody scripted: the one that cancels.
int CancellingAnswer(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDCANCEL;
    }
}
} // namespace

void PumpPostedMessages()
{
    MSG message;
    while (PeekMessage(&message, HWND(), 0, 0, PM_REMOVE))
    {
        if (message.message == WM_QUIT)
        {
            // Left for the loop that owns the program's end.
            PostQuitMessage(static_cast<int>(message.wParam));
            // Pumping on would fetch the quit message just posted again, without end.
            return;
        }
        if (CWnd::WalkPreTranslateTree(HWND(), &message))
            continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

RDialogScript& RDialogScript::SetText(int id, std::string text)
{
    return Do([id, text = std::move(text)](CDialog& dialog) { dialog.SetDlgItemText(id, text.c_str()); });
}

RDialogScript& RDialogScript::SetCheck(int id, UINT state)
{
    return Do([id, state](CDialog& dialog) { dialog.CheckDlgButton(id, state); });
}

RDialogScript& RDialogScript::Click(int id)
{
    return Do(
        [id](CDialog& dialog)
        {
            // Sending BM_CLICK to the control lets it update its own state first; a bare command,
            // with no control handle, is the fallback for ids such as IDCANCEL that may have no
            // button.
            if (const HWND button = ::GetDlgItem(dialog.GetSafeHwnd(), id))
                ::SendMessage(button, BM_CLICK, 0, 0);
            else
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
        });
}

RDialogScript& RDialogScript::Advance(RFakeClock& clock, std::uint64_t ms)
{
    // The clock is held by reference and must outlive the script.
    return Do([&clock, ms](CDialog&) { clock.Advance(ms); });
}

RDialogScript& RDialogScript::Do(RStep step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

RDialogScript& RDialogScript::End(int result)
{
    return Do([result](CDialog& dialog) { dialog.EndDialog(result); });
}

RScriptedModalRunner::RScriptedModalRunner(RFailure failure) : m_failure(std::move(failure))
{
    // The previous runner and sinks are kept for the destructor, so nested instances must be
    // destroyed in reverse order. The sinks capture this, which is why the object cannot be
    // copied.
    m_previousRunner = SetModalRunner(this);
    m_previousMessageBox =
        SetMessageBoxSink([this](const RMessageBoxCall& call) { return AnswerMessageBox(call); });
    m_previousBeep = SetMessageBeepSink([this](UINT type) { m_beeps.push_back(type); });
}

RScriptedModalRunner::~RScriptedModalRunner()
{
    // This may call the failure callback from inside a destructor, where an exception would
    // terminate the program.
    CheckAllUsed();
    SetModalRunner(m_previousRunner);
    SetMessageBoxSink(std::move(m_previousMessageBox));
    SetMessageBeepSink(std::move(m_previousBeep));
}

void RScriptedModalRunner::Queue(UINT templateId, RDialogScript script)
{
    m_scripts[ResourceName::FromId(static_cast<WORD>(templateId))].push_back(std::move(script));
}

void RScriptedModalRunner::Queue(const char* templateName, RDialogScript script)
{
    m_scripts[ResourceName::FromText(templateName)].push_back(std::move(script));
}

void RScriptedModalRunner::QueueMessageBoxAnswer(int answer)
{
    m_answers.push_back(answer);
}

void RScriptedModalRunner::CheckAllUsed()
{
    for (const auto& [name, scripts] : m_scripts)
        if (!scripts.empty())
            m_failure("a script for dialog " + NameText(name) + " was queued and never ran");
    if (!m_answers.empty())
        m_failure(std::to_string(m_answers.size()) + " message box answer(s) were queued and never used");
    // Clearing both queues keeps the destructor from reporting the same leftovers after an
    // explicit call.
    m_scripts.clear();
    m_answers.clear();
}

void RScriptedModalRunner::Run(CDialog& dialog)
{
    // Messages posted during initialisation may already end the dialog. Its script then stays
    // queued, and CheckAllUsed reports it.
    PumpPostedMessages();
    if (dialog.IsModalEnded() || !IsWindow(dialog.GetSafeHwnd()))
        return;
    const ResourceName& name = dialog.TemplateResource();
    auto found = m_scripts.find(name);
    if (found == m_scripts.end() || found->second.empty())
    {
        m_failure("modal dialog " + NameText(name) + " ran without a script");
        dialog.EndDialog(IDCANCEL);
        return;
    }
    // Taken off the queue before any step runs, because a step may open another dialog of the same
    // template, which must get the next script.
    const RDialogScript script = std::move(found->second.front());
    found->second.pop_front();
    const std::vector<RDialogScript::RStep>& steps = script.Steps();
    for (std::size_t index = 0; index < steps.size(); ++index)
    {
        if (dialog.IsModalEnded() || !IsWindow(dialog.GetSafeHwnd()))
        {
            // If the first of three steps ends the dialog, the check fails at index 1 and reports
            // 3 - 1 = 2 steps left.
            m_failure("dialog " + NameText(name) + " ended with " + std::to_string(steps.size() - index) +
                      " script step(s) left");
            return;
        }
        steps[index](dialog);
        PumpPostedMessages();
    }
    if (!dialog.IsModalEnded() && IsWindow(dialog.GetSafeHwnd()))
    {
        m_failure("the script left dialog " + NameText(name) + " open");
        // The dialog has to end here, since the code that opened it expects a closed dialog once
        // Run returns.
        dialog.EndDialog(IDCANCEL);
    }
}

int RScriptedModalRunner::AnswerMessageBox(const RMessageBoxCall& call)
{
    RRecordedMessageBox record{call.text, call.caption, call.type, 0};
    if (m_answers.empty())
    {
        m_failure("message box without a scripted answer: " + call.text);
        record.answer = CancellingAnswer(call.type);
    }
    else
    {
        // Answers are used in the order queued, whatever box comes up; they are not compared with
        // its buttons.
        record.answer = m_answers.front();
        m_answers.pop_front();
    }
    m_messageBoxes.push_back(record);
    return record.answer;
}
