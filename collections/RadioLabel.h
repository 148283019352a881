// Labels beside the browsers' radio buttons act as the radios: a click on one
// turns its radio on, its partner off, and runs the radio's command.
#pragma once

#include <span>

class CDialog;

struct RRadioLabel
{
    int label, radio, partner;
};

// Changes nothing when the label's radio is already on, or the label is none of them.
void ClickRadioLabel(CDialog& dialog, std::span<const RRadioLabel> labels, int labelId);
