// The fold letters of the printer test page and the offsets, in steps, they
// stand for: a to p give -7 to 7, with h and i both 0. The horizontal map
// reads the one-letter scale (down the sheet), the vertical map the doubled
// letters (aa to pp, across the sheet).
#pragma once

#include "platform/dialogs/CString.h"

#include <map>
#include <string>

class RCalibrationMap
{
public:
    // The key is taken in lower case; on a miss value is left as it was.
    BOOL Lookup(const CString& key, int& value) const;

protected:
    explicit RCalibrationMap(int lettersPerKey);

private:
    std::map<std::string, int> m_Offsets;
};

class RHorizontalCalibrationMap : public RCalibrationMap
{
public:
    RHorizontalCalibrationMap() : RCalibrationMap(1) {}
};

class RVerticalCalibrationMap : public RCalibrationMap
{
public:
    RVerticalCalibrationMap() : RCalibrationMap(2) {}
};

// The program's one instance of each.
const RHorizontalCalibrationMap& TheHorizontalCalibrationMap();
const RVerticalCalibrationMap& TheVerticalCalibrationMap();
