// How the feed position dialogs show and change a feed position: the codes
// on each row of six buttons, the row's two toggles, and the picture of a code
// with and without the feed option. The envelope dialogs offer four rows of
// six codes; codes 6, 7, 20 and 21 belong to no row and check no button.
#pragma once

#include <array>
#include <optional>

using UINT = unsigned int;

// Picture resource id of an envelope feed code; 0 when it has none.
UINT FeedBitmapId(int code, int option);
// Picture resource id of a statement sheet's feed code; 0 when it has none.
UINT StatementFeedBitmapId(int code);

// The statement dialog's three buttons, in order, and the one a code checks
// (the first for a code none of them carries).
inline constexpr std::array<int, 3> kStatementFeedCodes{21, 7, 0};
int StatementFeedButton(int code);

// An envelope feed position with its option, as the feed dialog edits it.
class RFeedChoice
{
public:
    static constexpr int kButtons = 6;

    RFeedChoice(int code, int option) : m_nCode(code), m_nOption(option != 0 ? 1 : 0) {}

    int GetCode() const { return m_nCode; }
    int GetOption() const { return m_nOption; }
    bool ToggleA() const;
    bool ToggleB() const;
    // The button that shows the code, or nothing for a code outside the rows.
    std::optional<int> CheckedButton() const;
    // The pictures of the six buttons of the code's row.
    std::array<UINT, kButtons> ButtonPictures() const;

    void PickButton(int button);
    void SetToggleA(bool on);
    void SetToggleB(bool on);
    void SetOption(int option) { m_nOption = option != 0 ? 1 : 0; }

private:
    void MoveToRow(bool toggleA, bool toggleB);

    int m_nCode;
    int m_nOption;
};
