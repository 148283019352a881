/*
 * Keeps a printer's preferred paper together with the margins that go with it, and derives sheets,
 * printable areas and page transforms from them. The margins of both orientations are cached; a
 * new paper or a re-read fetches them again from the print manager, which is handed a snapshot
 * made by GetPrinterInfo. Calibration comes from the printer database or a trial and feeds the
 * adjusted area and the base transform. Page setup, the end of a preview and the preference saver
 * all change the paper through PreferPaper, so the cached margins follow. Write and Read carry the
 * same state through an archive.
 */
#include "framework/printing/RPrinter.h"

#include "framework/printing/RPrintManager.h"
#include "framework/printing/RPrinterDatabase.h"
#include "framework/printing/RPrinterDrawingSurface.h"
#include "framework/storage/RArchive.h"
#include "platform/commondlg/CPrintSetupDialog.h"
#include "platform/shell/CWinApp.h"
#include "platform/printing/PrintChannel.h"

#include <algorithm>

namespace
{

// Read accepts this number alone, so a change to the fields Write puts out needs a new number and
// a branch in Read for records already stored.
constexpr std::uint16_t kRecordVersion = 1;
constexpr LONG kTwipsPerInch = 1440;
constexpr std::int32_t kLargestSheet = 100 * kTwipsPerInch; // no paper of ours comes near
constexpr std::int32_t kLargestResolution = 9600;
// What a printer without a session of its own reports: the PDF printer's resolution.
constexpr int kFallbackResolution = 600;

// Empty until SetSetupHandler fills it; while it is empty, Setup falls back to the platform
// dialog. Being local to the function, it is constructed on first use, whichever source file asks
// first.
RPrinter::RSetupHandler& SetupHandler()
{
    static RPrinter::RSetupHandler handler;
    return handler;
}

// The plain cast holds only while both enums give each paper the same number; a paper added to one
// must be added to the other with the same value.
EPrinterPaper ToPlatform(RPrinter::EPaperSize paper)
{
    return static_cast<EPrinterPaper>(paper);
}

EPrinterOrientation ToPlatform(RPrinter::EOrientation orientation)
{
    return static_cast<EPrinterOrientation>(orientation);
}

// Margins are widths measured inward from each edge, the result is edge positions. A 12240 x 15840
// sheet with margins of 360 all round gives (360, 360, 11880, 15480).
RIntRect AreaOf(SIZE sheet, const RPrinterMargins& margins)
{
    return RIntRect(margins.left, margins.top, sheet.cx - margins.right, sheet.cy - margins.bottom);
}

std::int32_t ReadInt(RArchive& archive)
{
    std::int32_t value = 0;
    archive >> value;
    return value;
}

void Check(bool valid)
{
    if (!valid)
        ThrowException(kDataFormatInvalid);
}

} // namespace

void RPrinter::SetSetupHandler(RSetupHandler handler)
{
    SetupHandler() = std::move(handler);
}

RPrinter::RPrinter() : m_Papers(kAllPrinterPapers.begin(), kAllPrinterPapers.end()) {}

// The manager is held by plain pointer and must outlive the printer. The margin and calibration
// reads come last because they work from the name, paper and orientation set above.
RPrinter::RPrinter(RPrintManager& manager, const RPrinterInfo& info)
    : m_pManager(&manager), m_Name(info.name), m_Driver(info.driver), m_Port(info.port), m_Kind(info.kind),
      m_Paper(static_cast<EPaperSize>(info.paper)), m_Orientation(static_cast<EOrientation>(info.orientation)),
      m_Papers(info.supportedPapers)
{
    ReadMargins();
    ReadCalibration();
}

// The new values arrive by copy, so a caller may pass the same variables for the new and the
// previous preference.
void RPrinter::PreferPaper(EPaperSize paper, EOrientation orientation, EPaperSize& previousPaper,
                           EOrientation& previousOrientation)
{
    previousPaper = m_Paper;
    previousOrientation = m_Orientation;
    const bool paperChanged = paper != m_Paper;
    m_Paper = paper;
    m_Orientation = orientation;
    // A turn of the same paper needs no new margins, because the cache holds both orientations.
    if (paperChanged)
        ReadMargins();
}

bool RPrinter::IsPaperSupported(EPaperSize paper) const
{
    // A template knows only the paper it was stored with.
    if (IsTemplate())
        return paper == m_Paper;
    return std::find(m_Papers.begin(), m_Papers.end(), ToPlatform(paper)) != m_Papers.end();
}

RMBCString RPrinter::GetPaperName(EPaperSize paper)
{
    switch (paper)
    {
    case kLetter:
        return "Letter";
    case kLegal:
        return "Legal";
    case kA4:
        return "A4";
    case kB5:
        return "B5 (JIS)";
    case kTabloid:
        return "Tabloid";
    case kA3:
        return "A3";
    }
    // A number cast to the enum that matches no paper ends here with an empty name.
    return RMBCString();
}

RSize<LONG> RPrinter::GetPaperArea() const
{
    const SIZE sheet = PaperSizeTwips(ToPlatform(m_Paper), ToPlatform(m_Orientation));
    return RSize<LONG>(sheet.cx, sheet.cy);
}

RIntRect RPrinter::GetPrintableArea() const
{
    return GetPrintableArea(m_Paper, m_Orientation);
}

RIntRect RPrinter::GetPrintableArea(EPaperSize paper, EOrientation orientation) const
{
    const SIZE sheet = PaperSizeTwips(ToPlatform(paper), ToPlatform(orientation));
    // The cache covers the preferred paper only; another paper's margins are fetched for this call
    // and not kept.
    const RPrinterMargins margins = paper == m_Paper ? m_Margins[orientation] : MarginsFor(paper, orientation);
    return AreaOf(sheet, margins);
}

RIntRect RPrinter::GetAdjustedPrintableArea(EPaperSize paper, EOrientation orientation) const
{
    // An area measured on one paper says nothing of another's edges.
    const std::optional<RCalibration>& calibration = m_Calibration[orientation];
    if (calibration && calibration->paper == paper)
        return calibration->area;
    return GetPrintableArea(paper, orientation);
}

// Changes only this object. The database is untouched, so the next ReadCalibration replaces the
// trial.
void RPrinter::SetTrialCalibration(EOrientation orientation, const RCalibration& calibration)
{
    m_Calibration[orientation] = calibration;
}

void RPrinter::ReadCalibration()
{
    if (!m_pManager || IsTemplate())
        return;
    for (const EOrientation orientation : {kPortrait, kLandscape})
    {
        RCalibration calibration;
        // Without a database entry the slot is emptied, which is what drops a trial calibration on
        // a re-read.
        if (printer_database::GetCalibration(m_Name, orientation, calibration))
            m_Calibration[orientation] = calibration;
        else
            m_Calibration[orientation].reset();
    }
}

RIntRect RPrinter::CalcPaperRect(EPaperSize paper, EOrientation orientation)
{
    const SIZE sheet = PaperSizeTwips(ToPlatform(paper), ToPlatform(orientation));
    return RIntRect(0, 0, sheet.cx, sheet.cy);
}

int RPrinter::GetResolution() const
{
    // Zero means not asked yet. The answer is kept, the fallback too when no session opens, until
    // Update with reRead sets it back to zero.
    if (m_Resolution > 0)
        return m_Resolution;
    const std::unique_ptr<RPrintChannel> channel = IsTemplate() ? nullptr : RPrintChannel::Open(GetPrinterInfo());
    m_Resolution = channel && channel->DotsPerInch() > 0 ? channel->DotsPerInch() : kFallbackResolution;
    return m_Resolution;
}

void RPrinter::GetBaseTransform(R2dTransform& transform, int dotsPerInch) const
{
    const float scale = static_cast<float>(dotsPerInch) / static_cast<float>(kTwipsPerInch);
    // The call made last acts on a point first, so the shift is taken off in 1/1440 inch before
    // scaling. With 600 dots per inch and a shift of 144 to the right, x = 1440 becomes 1296 and
    // then 540 dots.
    transform.PreScale(scale, scale);
    if (const std::optional<RCalibration>& calibration = m_Calibration[m_Orientation])
        transform.PreTranslate(static_cast<float>(-calibration->shift.width),
                               static_cast<float>(-calibration->shift.height));
}

void RPrinter::CalcOrientationTransform(bool wide, R2dTransform& transform) const
{
    // A page that already lies as the printer does needs no turn.
    if (wide == (m_Orientation == kLandscape))
        return;
    // (x, y) -> (printable width - y, x): the page's top edge runs down the sheet's right side.
    const RIntRect printable = GetPrintableArea();
    // The turn alone sends (x, y) to (-y, x), left of the origin; the printable width moves it
    // back. With a width of 12000, (1440, 720) becomes (-720, 1440) and then (11280, 1440).
    transform.PreTranslate(static_cast<float>(printable.Width()), 0.0f);
    transform = R2dTransform(0, 1, -1, 0, 0, 0) * transform;
}

// Every property named in the mask must match, so a mask of 0 finds any two printers similar. 0x6,
// for instance, compares name and driver and ignores the port.
bool RPrinter::IsSimilar(const RPrinter& other, std::uint32_t mask) const
{
    if ((mask & kCompareName) && m_Name != other.m_Name)
        return false;
    if ((mask & kCompareDriver) && m_Driver != other.m_Driver)
        return false;
    if ((mask & kComparePort) && m_Port != other.m_Port)
        return false;
    if ((mask & kComparePaper) && m_Paper != other.m_Paper)
        return false;
    if ((mask & kCompareOrientation) && m_Orientation != other.m_Orientation)
        return false;
    if (mask & kCompareAreas)
    {
        for (const EOrientation orientation : {kPortrait, kLandscape})
        {
            // Each printer is measured on its own preferred paper, so different papers normally
            // differ here even without the paper bit.
            if (GetPrintableArea(m_Paper, orientation) != other.GetPrintableArea(other.m_Paper, orientation))
                return false;
        }
    }
    return true;
}

void RPrinter::MakeTemplate(ETemplateReason reason)
{
    // A template has no session to ask, so it keeps the resolution it had.
    GetResolution();
    // Set only after the resolution is known: once this marks a template, GetResolution no longer
    // opens a session and would settle for the fallback.
    m_Template = reason;
}

void RPrinter::Update(int applyPreference, int reRead)
{
    if (!m_pManager)
        return;
    if (reRead)
    {
        // The system's paper and orientation are not copied, which keeps the preference. A printer
        // the list no longer names keeps its last known facts.
        if (const RPrinterInfo* info = m_pManager->FindSystemInfo(m_Name))
        {
            m_Driver = info->driver;
            m_Port = info->port;
            m_Kind = info->kind;
            m_Papers = info->supportedPapers;
            m_Resolution = 0;
        }
    }
    // Follows the refresh above because the margins are asked for with the driver, port and kind
    // just read.
    if (applyPreference || reRead)
        ReadMargins();
    // Re-applying the preference alone leaves a trial calibration in place.
    if (reRead)
        ReadCalibration();
}

void RPrinter::StartPreview()
{
    // Previews may nest; only the outermost start saves the preference, so an inner one cannot
    // overwrite it with a changed paper.
    if (m_PreviewDepth++ == 0)
    {
        m_PreviewPaper = m_Paper;
        m_PreviewOrientation = m_Orientation;
    }
}

void RPrinter::EndPreview()
{
    // An end without a start is ignored and the depth never drops below zero. After two starts,
    // the first end only counts down and the second restores.
    if (m_PreviewDepth == 0 || --m_PreviewDepth > 0)
        return;
    EPaperSize paper;
    EOrientation orientation;
    PreferPaper(m_PreviewPaper, m_PreviewOrientation, paper, orientation);
}

bool RPrinter::Setup()
{
    if (const RSetupHandler& handler = SetupHandler())
        return handler(*this);
    // The platform's page setup: the papers the printer offers and the
    // orientation; what OK changes becomes the printer's paper.
    RPrinterInfo info = GetPrinterInfo();
    // Owned by the window that asks (the print dialog), so it returns there.
    const HWND asking = ::GetActiveWindow();
    CPrintSetupDialog dialog(info, asking ? CWnd::FromHandle(asking) : AfxGetMainWnd());
    if (dialog.DoModal() != IDOK || !dialog.IsChanged())
        return false;
    EPaperSize previousPaper;
    EOrientation previousOrientation;
    // The dialog leaves its choice in info. The replaced preference is not needed here, but
    // PreferPaper hands it back regardless.
    PreferPaper(static_cast<EPaperSize>(info.paper), static_cast<EOrientation>(info.orientation), previousPaper,
                previousOrientation);
    return true;
}

// The field order is the record's format and must match Read step for step. Both orientations are
// written, whichever is preferred.
void RPrinter::Write(RArchive& archive) const
{
    archive << kRecordVersion;
    archive << m_Name << m_Driver << m_Port;
    archive << static_cast<std::uint8_t>(m_Template);
    archive << static_cast<std::int32_t>(m_Paper) << static_cast<std::int32_t>(m_Orientation);
    for (const EOrientation orientation : {kPortrait, kLandscape})
    {
        const SIZE sheet = PaperSizeTwips(ToPlatform(m_Paper), ToPlatform(orientation));
        const RIntRect area = AreaOf(sheet, m_Margins[orientation]);
        archive << static_cast<std::int32_t>(sheet.cx) << static_cast<std::int32_t>(sheet.cy);
        archive << static_cast<std::int32_t>(area.left) << static_cast<std::int32_t>(area.top)
                << static_cast<std::int32_t>(area.right) << static_cast<std::int32_t>(area.bottom);
    }
    // May open a print session if the resolution has not been asked for yet.
    archive << static_cast<std::int32_t>(GetResolution());
}

void RPrinter::Read(RArchive& archive)
{
    std::uint16_t version = 0;
    archive >> version;
    Check(version == kRecordVersion);
    RMBCString name, driver, port;
    archive >> name >> driver >> port;
    std::uint8_t templateByte = 0;
    archive >> templateByte;
    Check(templateByte <= kTemplateKeptStored);
    const std::int32_t paper = ReadInt(archive);
    const std::int32_t orientation = ReadInt(archive);
    Check(PrinterPaperFromCode(paper).has_value() && (orientation == kPortrait || orientation == kLandscape));
    RPrinterMargins margins[2];
    for (const EOrientation side : {kPortrait, kLandscape})
    {
        // One statement per value, since C++ does not fix the order in which function arguments
        // are evaluated and the values must leave the archive in the order written.
        const std::int32_t width = ReadInt(archive);
        const std::int32_t height = ReadInt(archive);
        const std::int32_t left = ReadInt(archive);
        const std::int32_t top = ReadInt(archive);
        const std::int32_t right = ReadInt(archive);
        const std::int32_t bottom = ReadInt(archive);
        Check(width > 0 && height > 0 && width <= kLargestSheet && height <= kLargestSheet);
        // These bounds keep the margins computed next from going negative.
        Check(left >= 0 && top >= 0 && left < right && top < bottom && right <= width && bottom <= height);
        // Turns edge positions back into margins: a width of 12240 with the right edge at 11880
        // gives 360.
        margins[side] = RPrinterMargins{left, top, width - right, height - bottom};
    }
    const std::int32_t resolution = ReadInt(archive);
    Check(resolution > 0 && resolution <= kLargestResolution);

    // Only a record read whole changes the printer.
    m_Name = name;
    m_Driver = driver;
    m_Port = port;
    m_Template = static_cast<ETemplateReason>(templateByte);
    m_Paper = static_cast<EPaperSize>(paper);
    m_Orientation = static_cast<EOrientation>(orientation);
    m_Margins[kPortrait] = margins[kPortrait];
    m_Margins[kLandscape] = margins[kLandscape];
    m_Resolution = resolution;
}

RPrinterDrawingSurface* RPrinter::CreateDrawingSurface(RCancelPrintingSignal* cancelSignal)
{
    return new RPrinterDrawingSurface(*this, cancelSignal);
}

void RPrinter::DestroyDrawingSurface(RPrinterDrawingSurface* surface)
{
    delete surface;
}

RPrinterInfo RPrinter::GetPrinterInfo() const
{
    RPrinterInfo info;
    info.name = m_Name.ToStdString();
    info.driver = m_Driver.ToStdString();
    info.port = m_Port.ToStdString();
    info.kind = m_Kind;
    info.paper = ToPlatform(m_Paper);
    info.orientation = ToPlatform(m_Orientation);
    info.supportedPapers = m_Papers;
    // Only the current orientation's margins fit in here; callers wanting the other side ask
    // MarginsFor.
    info.margins = m_Margins[m_Orientation];
    return info;
}

RPrinterMargins RPrinter::MarginsFor(EPaperSize paper, EOrientation orientation) const
{
    // A template or unattached printer has nobody to ask, so its stored margins answer for
    // whatever paper is named.
    if (!m_pManager || IsTemplate())
        return m_Margins[orientation];
    return m_pManager->MarginsFor(GetPrinterInfo(), ToPlatform(paper), ToPlatform(orientation));
}

void RPrinter::ReadMargins()
{
    if (!m_pManager || IsTemplate())
        return;
    const RPrinterInfo info = GetPrinterInfo();
    for (const EOrientation orientation : {kPortrait, kLandscape})
        m_Margins[orientation] = m_pManager->MarginsFor(info, ToPlatform(m_Paper), ToPlatform(orientation));
}

// The saver has no destructor that restores, so the caller must call Restore, and the printer must
// still exist then.
RPaperPreferenceSaver RPaperPreferenceSaver::Prefer(RPrinter& printer, RPrinter::EPaperSize paper,
                                                    RPrinter::EOrientation orientation)
{
    RPrinter::EPaperSize previousPaper;
    RPrinter::EOrientation previousOrientation;
    printer.PreferPaper(paper, orientation, previousPaper, previousOrientation);
    return RPaperPreferenceSaver(printer, previousPaper, previousOrientation);
}

void RPaperPreferenceSaver::Restore()
{
    RPrinter::EPaperSize paper;
    RPrinter::EOrientation orientation;
    m_Printer.PreferPaper(m_Paper, m_Orientation, paper, orientation);
}
