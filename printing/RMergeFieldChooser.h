// How a merge list asks the user for one of its fields: the list's field
// dialog, run modally. The dialog layer installs the chooser; with none
// installed no field can be chosen and ChooseField answers false.
#pragma once

class RMergeData;

class RMergeFieldChooser
{
public:
    virtual ~RMergeFieldChooser() = default;

    // Offers the field titles of data. False on Cancel; else true with the
    // chosen row, 1-based (0 when no row was selected).
    virtual bool ChooseRow(const RMergeData& data, unsigned char& row) = 0;

    // The chooser is not owned and must outlive its use.
    static void Install(RMergeFieldChooser* chooser);
    static RMergeFieldChooser* GetInstalled();
};
