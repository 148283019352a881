/*
 * Shows message boxes and sounds beeps, either through a replaceable sink or through Qt. The
 * AfxMessageBox overloads add a caption or load the text and end in MessageBox, which calls the
 * sink if one is set and StandardMessageBox otherwise. The sinks and the default caption are
 * shared by all threads and guarded by one mutex, which is held only to copy or swap them.
 */
#include "platform/dialogs/MessageBox.h"

#include "platform/dialogs/CString.h"
#include "platform/window/ModalLoops.h"
#include "platform/window/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QThread>

#include <cstdio>
#include <mutex>
#include <utility>

namespace
{
struct RSinks
{
    std::mutex lock;
    RMessageBoxSink messageBox;
    RMessageBeepSink beep;
    std::string caption = "Designer";
};

bool OnQtThread()
{
    // Without an application object this is false, so a message box shown before Qt starts goes to
    // the error stream.
    return qApp && QThread::currentThread() == qApp->thread();
}

RSinks& Sinks()
{
    // Never deleted, so message boxes still work while other static objects are being destroyed at
    // exit.
    static RSinks* sinks = new RSinks;
    return *sinks;
}

struct RButtonChoice
{
    QMessageBox::StandardButton button;
    int answer;
};

// The order matters: the first entry is the answer when nobody can be asked, and MB_DEFBUTTON2 and
// MB_DEFBUTTON3 count along this list.
std::vector<RButtonChoice> ButtonsOf(UINT type)
{
    switch (type & MB_TYPEMASK)
    {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {
            {QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

QMessageBox::Icon IconOf(UINT type)
{
    switch (type & MB_ICONMASK)
    {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int StandardMessageBox(const RMessageBoxCall& call)
{
    const std::vector<RButtonChoice> buttons = ButtonsOf(call.type);
    if (!OnQtThread() || QGuiApplication::platformName() == QLatin1String("offscreen"))
    {
        // Nobody can answer off the user-interface thread, nor on a platform
        // without a screen: the text goes to the error stream and the first
        // button is taken.
        std::fprintf(stderr, "%s: %s\n", call.caption.c_str(), call.text.c_str());
        return buttons.front().answer;
    }
    QMessageBox box(IconOf(call.type), QString::fromStdString(call.caption),
                    QString::fromStdString(call.text));
    QMessageBox::StandardButtons standard;
    for (const RButtonChoice& choice : buttons)
        standard |= choice.button;
    box.setStandardButtons(standard);
    // The default button bits hold a zero-based index: MB_DEFBUTTON2 is 0x100, and 0x100 >> 8 = 1.
    // An index past the end is cut to the last button, so MB_DEFBUTTON3 on a Yes/No box selects
    // No.
    const std::size_t defaultIndex = std::min<std::size_t>((call.type & MB_DEFMASK) >> 8, buttons.size() - 1);
    box.setDefaultButton(buttons[defaultIndex].button);
    int pressed = 0;
    {
        // The scope holds a way to close the box from outside while exec runs. A result that
        // belongs to no button falls through to the closing answer below.
        const RModalLoopScope scope([&box] { box.reject(); });
        pressed = box.exec();
    }
    for (const RButtonChoice& choice : buttons)
        if (pressed == choice.button)
            return choice.answer;
    // Closed by the window's close box: the cancelling answer where there is one.
    return (call.type & MB_TYPEMASK) == MB_YESNO ? IDNO : buttons.size() > 1 ? IDCANCEL : IDOK;
}
} // namespace

RMessageBoxSink SetMessageBoxSink(RMessageBoxSink sink)
{
    std::lock_guard lock(Sinks().lock);
    return std::exchange(Sinks().messageBox, std::move(sink));
}

RMessageBeepSink SetMessageBeepSink(RMessageBeepSink sink)
{
    std::lock_guard lock(Sinks().lock);
    return std::exchange(Sinks().beep, std::move(sink));
}

void SetDefaultMessageBoxCaption(std::string caption)
{
    std::lock_guard lock(Sinks().lock);
    Sinks().caption = std::move(caption);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    RMessageBoxCall call{owner, text ? text : "", caption ? caption : "Error", type};
    RMessageBoxSink sink;
    {
        // The sink is copied under the lock and called after its release. The mutex is not
        // recursive, so a sink that shows another box or replaces itself would otherwise deadlock.
        std::lock_guard lock(Sinks().lock);
        sink = Sinks().messageBox;
    }
    return sink ? sink(call) : StandardMessageBox(call);
}

BOOL MessageBeep(UINT type)
{
    RMessageBeepSink sink;
    {
        std::lock_guard lock(Sinks().lock);
        sink = Sinks().beep;
    }
    if (sink)
        sink(type);
    else if (OnQtThread())
        QApplication::beep();
    return TRUE;
}

int AfxMessageBox(const char* text, UINT type, UINT)
{
    std::string caption;
    {
        // Released before MessageBox, which takes the same mutex.
        std::lock_guard lock(Sinks().lock);
        caption = Sinks().caption;
    }
    return MessageBox(GetActiveWindow(), text, caption.c_str(), type);
}

int AfxMessageBox(UINT promptId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(promptId);
    // A help id of -1 stands for the prompt's own id.
    return AfxMessageBox(text.GetString(), type, helpId == UINT(-1) ? promptId : helpId);
}
