#include "framework/printing/RPrinterDatabase.h"

#include "framework/config/ConfigurationLevels.h"

#include <charconv>
#include <string>

namespace
{

// The database's own key under the product's user key.
class RPrinterDatabaseLevel : public TConfiguration<RCorvaneUserConfiguration>
{
public:
    static constexpr const char* kLevelKey = "PrinterDatabase";

protected:
    RPrinterDatabaseLevel() = default;
};

class RPrinterDatabaseConfiguration : public TConfiguration<RPrinterDatabaseLevel>
{
};

RMBCString ValueName(const RMBCString& printerName, RPrinter::EOrientation orientation)
{
    return RMBCString(orientation == RPrinter::kLandscape ? "Wide:" : "Tall:") + printerName;
}

// "left,top,right,bottom"; anything else is no entry.
bool ParseArea(const std::string& text, RIntRect& area)
{
    LONG values[4];
    const char* position = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i)
    {
        const auto [next, error] = std::from_chars(position, end, values[i]);
        if (error != std::errc())
            return false;
        position = next;
        if (i < 3)
        {
            if (position == end || *position != ',')
                return false;
            ++position;
        }
    }
    if (position != end || values[0] < 0 || values[1] < 0 || values[0] >= values[2] || values[1] >= values[3])
        return false;
    area = RIntRect(values[0], values[1], values[2], values[3]);
    return true;
}

} // namespace

namespace printer_database
{

bool GetArea(const RMBCString& printerName, RPrinter::EOrientation orientation, RIntRect& area)
{
    RMBCString text;
    return RPrinterDatabaseConfiguration().GetStringValue(ValueName(printerName, orientation), text) &&
           ParseArea(text.ToStdString(), area);
}

bool SetArea(const RMBCString& printerName, RPrinter::EOrientation orientation, const RIntRect& area)
{
    const std::string text = std::to_string(area.left) + "," + std::to_string(area.top) + "," +
                             std::to_string(area.right) + "," + std::to_string(area.bottom);
    return RPrinterDatabaseConfiguration().SetStringValue(ValueName(printerName, orientation), RMBCString(text));
}

} // namespace printer_database
