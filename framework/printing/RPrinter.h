// One printer as documents and print jobs see it: its names, the paper it
// prefers and the paper it offers, the sheet and the printable area in
// 1/1440 inch, its calibration (where it really prints), the transforms onto
// its pages, comparison, templates (a printer known only from a project
// file), its record in project files, and the surfaces that print on it.
#pragma once

#include "framework/R2dTransform.h"
#include "framework/text/RMBCString.h"
#include "framework_templates/RRect.h"
#include "framework_templates/RSize.h"
#include "platform/printing/PrinterInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class RArchive;
class RCancelPrintingSignal;
class RPrintManager;
class RPrinterDrawingSurface;

class RPrinter
{
public:
    enum EPaperSize : int
    {
        kLetter = 0,
        kLegal = 1,
        kA4 = 2,
        kB5 = 3, // JIS, 182 x 257 mm
        kTabloid = 4,
        kA3 = 5,
    };
    enum EOrientation : int
    {
        kPortrait = 0, // tall
        kLandscape = 1, // wide
    };

    // IsSimilar mask bits; other bits are ignored.
    static constexpr std::uint32_t kCompareName = 0x2;
    static constexpr std::uint32_t kCompareDriver = 0x4;
    static constexpr std::uint32_t kComparePort = 0x8;
    static constexpr std::uint32_t kComparePaper = 0x10;
    static constexpr std::uint32_t kCompareAreas = 0x20;
    static constexpr std::uint32_t kCompareOrientation = 0x400;

    // Why a printer became a template.
    enum ETemplateReason : std::uint8_t
    {
        kNotTemplate = 0,
        kTemplateFromFile = 1,   // read from a project file
        kTemplateKeptStored = 2, // a stored printer the document keeps though it is not installed
    };

    // What calibration found for one orientation: the part of the sheet that
    // really prints once the shift is undone, the paper it was measured on,
    // and how far the printer moves its output (1/1440 inch, right and down).
    struct RCalibration
    {
        RIntRect area;
        EPaperSize paper = kLetter;
        RIntSize shift;
        friend bool operator==(const RCalibration&, const RCalibration&) = default;
    };

    // Page setup comes from the dialog layer; it answers whether the settings changed.
    using RSetupHandler = std::function<bool(RPrinter& printer)>;
    static void SetSetupHandler(RSetupHandler handler);

    // Unattached: Letter, tall, printable to the edges, every paper.
    RPrinter();
    // A printer of the print manager's list.
    RPrinter(RPrintManager& manager, const RPrinterInfo& info);
    virtual ~RPrinter() = default;
    RPrinter(const RPrinter&) = default;
    RPrinter& operator=(const RPrinter&) = default;

    const RMBCString& GetPrinterName() const { return m_Name; }
    const RMBCString& GetDriverName() const { return m_Driver; }
    // The CUPS queue, or the PDF printer's folder.
    const RMBCString& GetPortName() const { return m_Port; }
    bool IsPdfPrinter() const { return m_Kind == EPrinterKind::kPdf; }

    EPaperSize GetPaperSize() const { return m_Paper; }
    EOrientation GetOrientation() const { return m_Orientation; }
    // Makes (paper, orientation) the printer's paper and hands back the one it replaces.
    virtual void PreferPaper(EPaperSize paper, EOrientation orientation, EPaperSize& previousPaper,
                             EOrientation& previousOrientation);
    bool IsPaperSupported(EPaperSize paper) const;
    static RMBCString GetPaperName(EPaperSize paper);

    // The sheet of the preferred paper as it lies, and the part of it the printer reaches.
    RSize<LONG> GetPaperArea() const;
    RIntRect GetPrintableArea() const;
    RIntRect GetPrintableArea(EPaperSize paper, EOrientation orientation) const;
    // The calibrated area when the orientation's calibration was measured on
    // this paper, else GetPrintableArea.
    RIntRect GetAdjustedPrintableArea(EPaperSize paper, EOrientation orientation) const;
    // The calibration in effect for an orientation: the stored one, or a trial.
    const std::optional<RCalibration>& GetCalibration(EOrientation orientation) const
    {
        return m_Calibration[orientation];
    }
    // A calibration tried before it is stored; re-reading the printer drops it.
    void SetTrialCalibration(EOrientation orientation, const RCalibration& calibration);
    static RIntRect CalcPaperRect(EPaperSize paper, EOrientation orientation);
    int GetResolution() const;

    // Appends the scale from 1/1440 inch to the device's dots at dotsPerInch,
    // after moving output against the calibrated shift of the printer's
    // orientation, so it lands where it is drawn.
    void GetBaseTransform(R2dTransform& transform, int dotsPerInch) const;
    // For a page of the other orientation than the printer's, turns it a quarter
    // clockwise onto the sheet within the printable area's width.
    void CalcOrientationTransform(bool wide, R2dTransform& transform) const;

    bool IsSimilar(const RPrinter& other, std::uint32_t mask) const;

    bool IsTemplate() const { return m_Template != kNotTemplate; }
    void MakeTemplate(ETemplateReason reason);

    // Re-applies the paper preference (applyPreference) and re-reads the system's
    // papers and areas (reRead), keeping the preference.
    virtual void Update(int applyPreference, int reRead);
    // Around drawing a preview: what happens between them leaves the printer as it was.
    void StartPreview();
    void EndPreview();
    // Runs page setup through the handler; false without one.
    bool Setup();

    // The printer record. Reading throws kDataFormatInvalid for a value out of range.
    void Read(RArchive& archive);
    void Write(RArchive& archive) const;

    // Owned by the caller; DestroyDrawingSurface deletes it.
    RPrinterDrawingSurface* CreateDrawingSurface(RCancelPrintingSignal* cancelSignal);
    static void DestroyDrawingSurface(RPrinterDrawingSurface* surface);

    // The platform's view of the printer as it stands: what a print session needs.
    RPrinterInfo GetPrinterInfo() const;

private:
    RPrinterMargins MarginsFor(EPaperSize paper, EOrientation orientation) const;
    void ReadMargins();
    void ReadCalibration();

    RPrintManager* m_pManager = nullptr; // null for an unattached or template printer
    RMBCString m_Name;
    RMBCString m_Driver;
    RMBCString m_Port;
    EPrinterKind m_Kind = EPrinterKind::kPdf;
    ETemplateReason m_Template = kNotTemplate;
    EPaperSize m_Paper = kLetter;
    EOrientation m_Orientation = kPortrait;
    std::vector<EPrinterPaper> m_Papers;
    RPrinterMargins m_Margins[2]; // tall, wide, for the preferred paper
    std::optional<RCalibration> m_Calibration[2]; // tall, wide
    mutable int m_Resolution = 0; // 0 until asked
    int m_PreviewDepth = 0;
    EPaperSize m_PreviewPaper = kLetter;
    EOrientation m_PreviewOrientation = kPortrait;
};

// Remembers a printer's paper preference and puts it back.
class RPaperPreferenceSaver
{
public:
    RPaperPreferenceSaver(RPrinter& printer, RPrinter::EPaperSize paper, RPrinter::EOrientation orientation)
        : m_Printer(printer), m_Paper(paper), m_Orientation(orientation)
    {
    }
    // Prefers (paper, orientation) and remembers the preference it replaced.
    static RPaperPreferenceSaver Prefer(RPrinter& printer, RPrinter::EPaperSize paper,
                                        RPrinter::EOrientation orientation);

    void Restore();

private:
    RPrinter& m_Printer;
    RPrinter::EPaperSize m_Paper;
    RPrinter::EOrientation m_Orientation;
};
