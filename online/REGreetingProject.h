// The project of online greetings: a card that is sent by e-mail rather than
// printed. While it is the active project the File menu offers command 8007,
// which runs the send dialog; the item of 8551 stays disabled.
#pragma once

#include "framework/core/StringSource.h"
#include "projects/RProject.h"

class RCommandUI;

class REGreetingProject : public RProject
{
public:
    static constexpr YCommandId kOnlineGreetingCommand = 8007;
    static constexpr YCommandId kAlwaysDisabledCommand = 8551;
    // 8007 goes right after this command of the first pull-down.
    static constexpr YCommandId kAnchorCommand = 8010;
    static constexpr YResourceId kOnlineGreetingMenuText = 19500;

    REGreetingProject(RCorvaneDocument* document, const RProjectParams& params);

    const RCommandMapBase* GetRCommandMap() const override { return &m_CommandMap; }
    void ActivateProjectUI() override;
    void DeactivateProjectUI() override;
    // A greeting is mailed, not printed: its picture is its panel, fitted
    // to the size, with no sheet around it.
    RBitmapImage* GetPreviewBitmap(const RIntSize& max, const RColor& background, std::uint32_t depth) override;

    // Runs the send dialog for this greeting.
    void OnOnlineGreeting();

private:
    void OnUpdateAlwaysDisabled(RCommandUI& commandUI);

    using YCommandMap = RCommandMap<REGreetingProject, RProject>;
    static const YCommandMap m_CommandMap;
};
