// The send dialog of an online greeting: a subject, a message text and up to
// 100 recipients; Send renders the greeting to a picture and mails it through
// the online services, with the progress in the status line.
#pragma once

#include "framework/controls/RBitmapBackDlg.h"
#include "framework/controls/RBitmapButton.h"
#include "framework/controls/RBitmapStatic.h"
#include "online/ROnlineServices.h"
#include "platform/gdi/GdiClasses.h"

#include <array>
#include <string>
#include <vector>

class RProject;

class ROnlineGreetingsDialog : public RBitmapBackDlg, public ROnlineSendListener
{
public:
    static constexpr UINT kTemplate = 1720;
    enum : int
    {
        kSubject = 1007,
        kText = 1008,
        kAddress = 1009,
        kRecipients = 1010,
        kStatus = 1014,
        kAdd = 1000,
        kRemove = 1001,
        kSend = 1003,
        kSettings = 1004,
    };
    static constexpr int kMostRecipients = 100;
    static constexpr int kSubjectLimit = 100;
    static constexpr int kTextLimit = 32'000;
    static constexpr int kAddressLimit = 50;
    // The picture: at most this large, 24-bit, on white, as JPEG.
    static constexpr LONG kPictureWidth = 640;
    static constexpr LONG kPictureHeight = 469;
    static constexpr std::uint32_t kNoRecipientsAlert = 6540;
    static constexpr std::uint32_t kListFullAlert = 6541;
    static constexpr std::uint32_t kBadAddressAlert = 6543;
    static constexpr std::uint32_t kNoSubjectNorTextQuestion = 7830;
    static constexpr std::uint32_t kNoSubjectQuestion = 7831;
    static constexpr std::uint32_t kNoTextQuestion = 7832;
    static constexpr std::uint32_t kPictureNameString = 7834;
    static constexpr std::uint32_t kRefusedRecipientsAlert = 7835;
    static constexpr std::uint32_t kPreparingString = 7850;
    static constexpr std::uint32_t kFirstEventString = 7851; // events 1000 to 1007
    static constexpr std::uint32_t kSentString = 7857;
    static constexpr std::uint32_t kSendingString = 7859;

    // services null: the application's.
    explicit ROnlineGreetingsDialog(RProject* project, CWnd* parent = nullptr,
                                    ROnlineServices* services = nullptr);
    // Stops listening to the services.
    ~ROnlineGreetingsDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnSendStatus(std::uint16_t event, std::uint32_t p1, std::uint32_t p2) override;
    // The edits, the list and every button but Cancel.
    void EnableInputs(bool enable);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    void OnCancel() override;

    LRESULT OnAddRecipient(const MSG& message);
    LRESULT OnRemoveRecipient(const MSG& message);
    LRESULT OnSettings(const MSG& message);
    LRESULT OnSend(const MSG& message);
    LRESULT OnCtlColor(const MSG& message);

    DECLARE_MESSAGE_MAP()

private:
    void AddRecipient();
    void RemoveRecipient();
    void Send();
    std::vector<std::string> Recipients() const;
    void SetStatus(const char* text) const;

    RProject* m_pProject;
    ROnlineServices* m_pServices;
    RBitmapButton m_Send;
    RBitmapButton m_Add;
    RBitmapButton m_Remove;
    RBitmapButton m_Settings;
    RBitmapButton m_Cancel;
    std::array<RBitmapStatic, 7> m_Labels;
    CFont m_Font;
    bool m_fSending = false;
    bool m_fCancelled = false;
    // Indexes into the send's recipients that the mail does not go to, as
    // the send reports them on this dialog's thread.
    std::vector<std::uint32_t> m_Refused;
};
