/*
 * Stores each calibration as seven separate 32-bit values whose names combine orientation, printer
 * and field. Reading and writing share ValueName and the order of kFields, so an array position
 * means the same field on both sides. SetCalibration writes what it is given without checking it;
 * GetCalibration does the checking and fills the caller's calibration once the whole entry has
 * passed.
 */
#include "framework/printing/RPrinterDatabase.h"

#include "framework/config/ConfigurationLevels.h"
#include "platform/printing/PrinterPaper.h"

#include <array>
#include <cstdint>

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

// One entry's values, each a 32-bit value of its own.
constexpr std::array<const char*, 7> kFields{"Left", "Top", "Right", "Bottom", "Paper", "ShiftX", "ShiftY"};

// For a printer called Office, the landscape left edge is named "Wide:Office:Left" and the
// portrait one "Tall:Office:Left", so the two orientations keep separate entries.
RMBCString ValueName(const RMBCString& printerName, RPrinter::EOrientation orientation, const char* field)
{
    return RMBCString(orientation == RPrinter::kLandscape ? "Wide:" : "Tall:") + printerName + ":" + field;
}

} // namespace

namespace printer_database
{

bool GetCalibration(const RMBCString& printerName, RPrinter::EOrientation orientation,
                    RPrinter::RCalibration& calibration)
{
    const RPrinterDatabaseConfiguration store;
    std::array<std::int32_t, kFields.size()> values{};
    for (std::size_t i = 0; i < kFields.size(); ++i)
    {
        std::uint32_t value = 0;
        if (!store.GetLongValue(ValueName(printerName, orientation, kFields[i]), value))
            return false;
        // The cast restores the sign that SetCalibration cast away: a shift of -20 is stored as
        // 4294967276 and reads as -20 again.
        values[i] = static_cast<std::int32_t>(value);
    }
    // A damaged entry is no entry: the printer keeps the driver's area.
    const std::optional<EPrinterPaper> paper = PrinterPaperFromCode(values[4]);
    if (!paper)
        return false;
    const RIntRect area(values[0], values[1], values[2], values[3]);
    const SIZE sheet = PaperSizeTwips(*paper, static_cast<EPrinterOrientation>(orientation));
    // The area must have a positive width and height and lie on the sheet. Its right and bottom
    // may equal the sheet's size, which is printing up to the edge.
    if (area.left < 0 || area.top < 0 || area.left >= area.right || area.top >= area.bottom ||
        area.right > sheet.cx || area.bottom > sheet.cy)
        return false;
    calibration.area = area;
    calibration.paper = static_cast<RPrinter::EPaperSize>(values[4]);
    calibration.shift = RIntSize(values[5], values[6]);
    return true;
}

bool SetCalibration(const RMBCString& printerName, RPrinter::EOrientation orientation,
                    const RPrinter::RCalibration& calibration)
{
    // The order must follow kFields and the indexes GetCalibration uses: 0 to 3 the area, 4 the
    // paper, 5 and 6 the shift.
    const std::array<std::int32_t, kFields.size()> values{
        static_cast<std::int32_t>(calibration.area.left),   static_cast<std::int32_t>(calibration.area.top),
        static_cast<std::int32_t>(calibration.area.right),  static_cast<std::int32_t>(calibration.area.bottom),
        static_cast<std::int32_t>(calibration.paper),       static_cast<std::int32_t>(calibration.shift.width),
        static_cast<std::int32_t>(calibration.shift.height)};
    RPrinterDatabaseConfiguration store;
    bool stored = true;
    // The write stands left of the &&, so one failure does not skip the fields after it but still
    // makes the result false.
    for (std::size_t i = 0; i < kFields.size(); ++i)
        stored = store.SetLongValue(ValueName(printerName, orientation, kFields[i]),
                                    static_cast<std::uint32_t>(values[i])) &&
                 stored;
    return stored;
}

} // namespace printer_database
