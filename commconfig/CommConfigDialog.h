// The communication-settings library's own dialog: the user's e-mail
// address, name, mail server and port, browser, and how the connection is
// made. Built in memory, so it needs no resource library; scripts know it by
// kCommConfigDialogName. It edits copies and hands them back on OK only.
#pragma once

#include "commconfig/CommConfig.h"
#include "platform/dialogs/CDialog.h"

inline constexpr char kCommConfigDialogName[] = "CommConfigDialog";

class RCommConfigDialog : public CDialog
{
public:
    enum : int
    {
        kAddress = 100,
        kName,
        kServer,
        kPort,
        kBrowser,
        kDirect,
        kDialer,
        kDialerCommand,
        kDialerWait,
    };
    static constexpr std::uint32_t kDirectType = 1;
    static constexpr std::uint32_t kDialerType = 4;

    RCommConfigDialog(const CommConfigRecord& record, const NetConnectionConfig& config, CWnd* parent);

    const CommConfigRecord& Record() const { return m_Record; }
    const NetConnectionConfig& Config() const { return m_Config; }

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    void SetField(int id, const char* text, std::size_t size) const;
    void GetField(int id, char* field, std::size_t size) const;

    CommConfigRecord m_Record;
    NetConnectionConfig m_Config;
};
