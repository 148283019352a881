// Printers for tests, without Qt: each is a recording printer with the
// printable areas it is given for tall and wide sheets, found by its name
// when a document is printed on it, and a printer source that reports the
// test printers a test lists.
#pragma once

#include "platform/WinTypes.h"
#include "platform/gdi/DrawReport.h"
#include "platform/printing/PrintTypes.h"
#include "platform/printing/PrinterSource.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class RRecordingPrinter;

class RTestPrinter
{
public:
    static constexpr int kDotsPerInch = 100;

    // The areas are in twips on the paper given; other papers keep the same margins.
    RTestPrinter(std::string name, const RECT& tallArea, const RECT& wideArea,
                 EPrinterPaper paper = EPrinterPaper::kLetter);
    ~RTestPrinter();
    RTestPrinter(const RTestPrinter&) = delete;
    RTestPrinter& operator=(const RTestPrinter&) = delete;

    // What a printer source reports of it (a recording printer, every paper).
    const RPrinterInfo& Info() const { return m_Info; }
    RPrinterMargins MarginsFor(EPrinterOrientation orientation) const;
    // A change of the printer's settings on the system.
    void SetDriver(std::string driver) { m_Info.driver = std::move(driver); }
    void SetSupportedPapers(std::vector<EPrinterPaper> papers);

    // The occurrence-th StartDoc or StartPage from now on answers kOutputFailed.
    void FailCall(EPrintCall call, int occurrence = 1);
    // Its output lands moved by shift, and only inside the ink areas (twips
    // on the tall and the wide sheet).
    void SetMisprint(SIZE shift, const RECT& tallInk, const RECT& wideInk);

    const std::vector<RRecordedCall>& Calls() const;
    std::size_t PageCount() const;
    // A finished page's sheet at kDotsPerInch; black for a pixel outside it.
    SIZE SheetSize(std::size_t page) const;
    COLORREF SheetPixel(std::size_t page, int x, int y) const;
    // What was drawn on a finished page, in order, in dots from the
    // printable area's top-left corner; none for a page that is not there.
    const std::vector<RDrawReport>& Draws(std::size_t page) const;

    // The registered test printer of that name, or null.
    static RTestPrinter* Find(const std::string& name);
    // Its recording printer set up for the paper, orientation and margins of printer.
    RRecordingPrinter& Prepare(const RPrinterInfo& printer);

private:
    RPrinterInfo m_Info;
    RPrinterMargins m_Tall;
    RPrinterMargins m_Wide;
    bool m_bMisprint = false;
    SIZE m_Shift{};
    RECT m_Ink[2]{};
    std::unique_ptr<RRecordingPrinter> m_Recorder;
};

// The printers a test's source reports, in order, and the system's default
// among them; the test changes it between refreshes.
class RTestPrinterSet
{
public:
    void Add(const RTestPrinter& printer);
    void Remove(const std::string& name);
    void SetDefault(std::string name) { m_Default = std::move(name); }

    // A source over this set; the set outlives it.
    std::unique_ptr<RPrinterSource> CreateSource();

private:
    friend class RTestPrinterSource;
    std::vector<const RTestPrinter*> m_Printers;
    std::string m_Default;
};
