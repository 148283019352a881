/*
 * Turns font descriptions into table handles and, when text is drawn, into Qt fonts whose face is
 * an installed one. A creation call only stores the LOGFONT, and the whole face name where one was
 * given; the substitute face is looked up later, when MakeQFont builds the font. That lookup asks
 * the family list first, then the table of named faces by kind, then a short list of free fonts.
 * The family list is shared by all threads behind one mutex, while the finished Qt fonts belong to
 * the application's thread. RefreshInstalledFonts drops the list and raises a generation number,
 * which empties the finished fonts at their next use.
 */
#include "platform/gdi/Fonts.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTable.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

using namespace gdi_detail;

namespace
{
enum class EFaceKind
{
    Serif,
    Sans,
    Mono,
    Decorative,
};

// The name must be written in lower case, since KindOf compares it with a lowered face and an
// entry with a capital would not match.
struct RNamedFace
{
    const char* name;
    EFaceKind kind;
};

// Faces that documents and resources name, by kind.
constexpr RNamedFace kNamedFaces[] = {
    {"times new roman", EFaceKind::Serif},
    {"times", EFaceKind::Serif},
    {"georgia", EFaceKind::Serif},
    {"garamond", EFaceKind::Serif},
    {"book antiqua", EFaceKind::Serif},
    {"bookman old style", EFaceKind::Serif},
    {"century schoolbook", EFaceKind::Serif},
    {"palatino", EFaceKind::Serif},
    {"baskerville", EFaceKind::Serif},
    {"serif", EFaceKind::Serif},
    {"roman", EFaceKind::Serif},
    {"arial", EFaceKind::Sans},
    {"arial narrow", EFaceKind::Sans},
    {"arial black", EFaceKind::Sans},
    {"helvetica", EFaceKind::Sans},
    {"verdana", EFaceKind::Sans},
    {"tahoma", EFaceKind::Sans},
    {"century gothic", EFaceKind::Sans},
    {"franklin gothic", EFaceKind::Sans},
    {"futura", EFaceKind::Sans},
    {"geneva", EFaceKind::Sans},
    {"univers", EFaceKind::Sans},
    {"lucida sans", EFaceKind::Sans},
    {"sans serif", EFaceKind::Sans},
    {"sans", EFaceKind::Sans},
    {"swiss", EFaceKind::Sans},
    {"system", EFaceKind::Sans},
    {"small fonts", EFaceKind::Sans},
    {"courier new", EFaceKind::Mono},
    {"courier", EFaceKind::Mono},
    {"lucida console", EFaceKind::Mono},
    {"monaco", EFaceKind::Mono},
    {"fixedsys", EFaceKind::Mono},
    {"terminal", EFaceKind::Mono},
    {"modern", EFaceKind::Mono},
    {"monospace", EFaceKind::Mono},
    {"techno", EFaceKind::Decorative},
    {"fallowmere 2", EFaceKind::Decorative},
};

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched. The list's keys and the names looked up both go through here, so they
// fold alike.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

// The installed families, and each one's spelling by its lower-case name,
// read once: every text drawn asks for its face.
struct RFontFamilies
{
    std::vector<std::string> names;
    // Lower-case name to the spelling Qt reported, which is the one handed back for drawing.
    std::unordered_map<std::string, std::string> byLowerName;
};

struct RFontState
{
    std::mutex mutex;
    // Empty until the first lookup and again after a refresh; read and written with the mutex
    // held.
    std::optional<RFontFamilies> families;
    // Counts the refreshes of the installed fonts: fonts made before one are made again.
    std::atomic<unsigned> generation{0};
};

// A font made for a LOGFONT, kept so drawing the same font again reuses
// Qt's font, and with it the font engine Qt found for it. Kept for the
// application's thread only: Qt's fonts keep their engines per thread.
struct RMadeFont
{
    // The description, raster flag and whole face together are the key; the font is what NewQFont
    // made from them.
    LOGFONT logFont;
    bool raster = false;
    std::string wholeFace;
    QFont font;
};

struct RMadeFonts
{
    // The generation these fonts were made under; a different one in RFontState makes the whole
    // list stale.
    unsigned generation = 0;
    std::vector<RMadeFont> fonts; // the most recent last
};

// Compares the fields NewQFont reads, and no others. If NewQFont starts to use another field it
// must be added here, or two different fonts would share one entry. The face is compared as text,
// so bytes after its terminator do not matter.
bool SameLogFont(const LOGFONT& a, const LOGFONT& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfWeight == b.lfWeight &&
           a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut &&
           a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

RFontState& FontState()
{
    static RFontState state;
    return state;
}

// The caller must hold state.mutex, and the reference is good only while it is held, because a
// refresh destroys the list. Families and InstalledSpelling therefore hand out copies.
const RFontFamilies& LoadedFamilies(RFontState& state)
{
    if (!state.families)
    {
        RFontFamilies loaded;
        for (const QString& family : QFontDatabase::families())
            loaded.names.push_back(family.toStdString());
        // Sorting comes first because unique removes only neighbouring duplicates.
        std::sort(loaded.names.begin(), loaded.names.end());
        loaded.names.erase(std::unique(loaded.names.begin(), loaded.names.end()), loaded.names.end());
        // emplace keeps the first entry for a key, so of two families that differ only in case the
        // one sorted first gives the spelling: "ARIAL" before "Arial".
        for (const std::string& name : loaded.names)
            loaded.byLowerName.emplace(Lower(name), name);
        state.families = std::move(loaded);
    }
    return *state.families;
}

std::vector<std::string> Families()
{
    RFontState& state = FontState();
    std::lock_guard lock(state.mutex);
    return LoadedFamilies(state).names;
}

std::optional<std::string> InstalledSpelling(std::string_view face)
{
    RFontState& state = FontState();
    std::lock_guard lock(state.mutex);
    const RFontFamilies& families = LoadedFamilies(state);
    const auto found = families.byLowerName.find(Lower(face));
    if (found == families.byLowerName.end())
        return std::nullopt;
    return found->second;
}

// Whole names only: "arial" is Sans, but "arial mt" is not in the table and falls to Decorative,
// like any unknown face.
EFaceKind KindOf(std::string_view face)
{
    const std::string name = Lower(face);
    for (const RNamedFace& entry : kNamedFaces)
        if (name == entry.name)
            return entry.kind;
    return EFaceKind::Decorative;
}

// Takes the candidates in order of preference. With none installed it settles for the first family
// in sorted order, and with no families at all for a fixed name, so the result is never
// empty-handed. The mutex is not recursive; each helper called here takes and releases it by
// itself.
std::string FirstInstalled(std::initializer_list<const char*> candidates)
{
    for (const char* candidate : candidates)
        if (auto spelling = InstalledSpelling(candidate))
            return *spelling;
    const std::vector<std::string> families = Families();
    return families.empty() ? std::string("DejaVu Sans") : families.front();
}

LOGFONT LogFontOf(HFONT font)
{
    LOGFONT logFont;
    GetObject(font, sizeof(logFont), &logFont);
    return logFont;
}
} // namespace

std::vector<std::string> GetInstalledFontFamilies()
{
    return Families();
}

bool IsFontInstalled(std::string_view face)
{
    // The empty name is refused before the list is asked.
    return !face.empty() && InstalledSpelling(face).has_value();
}

std::string GetSubstituteFace(std::string_view face)
{
    if (auto spelling = InstalledSpelling(face))
        return *spelling;
    switch (KindOf(face))
    {
    case EFaceKind::Serif:
        return FirstInstalled({"Liberation Serif", "DejaVu Serif", "DejaVu Sans"});
    case EFaceKind::Sans:
        return FirstInstalled({"Liberation Sans", "DejaVu Sans"});
    case EFaceKind::Mono:
        return FirstInstalled({"Liberation Mono", "DejaVu Sans Mono", "DejaVu Sans"});
    case EFaceKind::Decorative:
        return FirstInstalled({"DejaVu Sans", "Liberation Sans"});
    }
    // Reached only by a value outside the enumerators; it gives every path a return.
    return FirstInstalled({"DejaVu Sans"});
}

void RefreshInstalledFonts()
{
    RFontState& state = FontState();
    std::lock_guard lock(state.mutex);
    // The next lookup loads the list again. The generation is raised under the same lock, and
    // MakeQFont compares it without taking the lock.
    state.families.reset();
    ++state.generation;
}

HFONT CreateFontIndirect(const LOGFONT* logFont)
{
    if (!logFont)
        return HFONT();
    RFontObject font;
    font.logFont = *logFont;
    // Ends the name even when the caller filled the whole field, so later readers find a
    // terminator.
    font.logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    RLock lock(Mutex());
    return HFONT(Table().Add(RGdiObject{OBJ_FONT, false, 0, font}));
}

HFONT CreateFontForFace(const LOGFONT& logFont, std::string_view face)
{
    RFontObject font;
    font.logFont = logFont;
    // The LOGFONT takes what fits and the object keeps the rest: of a 40-character name, 31
    // characters and a terminator go into lfFaceName, all 40 into face.
    const std::size_t kept = std::min<std::size_t>(face.size(), LF_FACESIZE - 1);
    std::memcpy(font.logFont.lfFaceName, face.data(), kept);
    font.logFont.lfFaceName[kept] = '\0';
    font.face = std::string(face);
    RLock lock(Mutex());
    return HFONT(Table().Add(RGdiObject{OBJ_FONT, false, 0, font}));
}

HFONT CreatePointFont(int pointSize, const char* face, HDC dc)
{
    int dpi = 0;
    if (dc)
        dpi = GetDeviceCaps(dc, LOGPIXELSY);
    // Covers both a null dc and one that reports no resolution.
    if (dpi <= 0)
        dpi = GetScreenFacts().dpiY;
    LOGFONT logFont;
    // Tenths of a point: 720 per inch.
    logFont.lfHeight = -LONG((std::int64_t(std::abs(pointSize)) * dpi + 360) / 720);
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // A name that is too long is cut to leave room for the terminator.
    if (face)
        std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&logFont);
}

// Averages the advance of the 52 letters rather than asking for one letter's width. The static
// result is shared between threads, so the guard is held from the comparison to the store.
LONG GetDialogBaseUnits()
{
    // Measuring shapes text, which costs more than a row of owner drawing:
    // the units are kept while the system font's description stays the same.
    static std::mutex lock;
    static LOGFONT measured{};
    static LONG units = 0;
    const LOGFONT logFont = LogFontOf(HFONT(GetStockObject(SYSTEM_FONT)));
    std::lock_guard guard(lock);
    // Zero units mean nothing has been measured yet. The comparison is bytewise, so a difference
    // in unused bytes merely costs another measurement.
    if (units != 0 && std::memcmp(&measured, &logFont, sizeof logFont) == 0)
        return units;
    const QFontMetrics metrics(gdi_detail::MakeQFont(logFont, true));
    const int alphabet =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 and then halving with 1 added rounds the average up at a half: an advance of
    // 390 gives 15, then 16 / 2 = 8.
    const int width = (alphabet / 26 + 1) / 2;
    measured = logFont;
    units = LONG(MAKELONG(WORD(width), WORD(metrics.height())));
    return units;
}

namespace gdi_detail
{
namespace
{
// Builds a font from scratch. The order matters: face, weight and slant are set before the size,
// and the size before the stretch, because the two measurements must see the font as it stands.
QFont NewQFont(const LOGFONT& logFont, bool raster, std::string_view wholeFace)
{
    // The length is bounded by the field, since a LOGFONT passed straight to MakeQFont may lack a
    // terminator.
    std::string face = wholeFace.empty() ? std::string(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE))
                                         : std::string(wholeFace);
    if (face.empty())
    {
        // The high four bits hold the family and the low two the pitch. With no face named they
        // pick a well-known one, which then goes through the same substitution as a named face.
        const BYTE family = logFont.lfPitchAndFamily & 0xF0;
        face = (logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH || family == FF_MODERN ? "Courier New"
               : family == FF_ROMAN                                                    ? "Times New Roman"
                                                                                       : "Arial";
    }
    QFont font(QString::fromStdString(GetSubstituteFace(face)));
    font.setStyleStrategy(raster ? QFont::NoAntialias : QFont::PreferDefault);
    // A weight of 0 leaves Qt's default; others are held to 100 through 900.
    if (logFont.lfWeight > 0)
        font.setWeight(QFont::Weight(std::clamp<LONG>(logFont.lfWeight, 100, 900)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    // Negative heights are character heights, positive ones cell heights
    // (ascent + descent); 0 asks for an ordinary size.
    const LONG height = logFont.lfHeight == 0 ? 16 : logFont.lfHeight;
    if (height < 0)
        font.setPixelSize(std::max<LONG>(1, -height));
    else
    {
        // Sets the height as a character size, measures the cell that results, and scales by the
        // ratio. For a height of 20 with a measured cell of 24, (400 + 12) / 24 gives 17 pixels.
        font.setPixelSize(std::max<LONG>(1, height));
        const int cell = QFontMetrics(font).height();
        if (cell > 0 && cell != height)
            font.setPixelSize(std::max(1, int((std::int64_t(height) * height + cell / 2) / cell)));
    }
    // A width is the average character width asked for: the face is widened
    // or narrowed to it.
    const LONG width = std::abs(logFont.lfWidth);
    if (width > 0)
    {
        const int average = QFontMetrics(font).averageCharWidth();
        // The stretch is a percentage, rounded: 5 wanted against an average of 7 gives (500 + 3) /
        // 7 = 71. The clamp is the range Qt accepts.
        if (average > 0)
            font.setStretch(int(std::clamp<std::int64_t>((std::int64_t(width) * 100 + average / 2) / average, 1, 4000)));
    }
    return font;
}
} // namespace

QFont MakeQFont(const LOGFONT& logFont, bool raster, std::string_view wholeFace)
{
    // Few fonts are in use at a time: a short list, searched from the newest.
    constexpr std::size_t kKept = 32;
    const QCoreApplication* application = QCoreApplication::instance();
    // Other threads, and calls before the application object exists, get a new font each time and
    // leave the list alone. That is why the list needs no lock.
    if (application == nullptr || QThread::currentThread() != application->thread())
        return NewQFont(logFont, raster, wholeFace);
    static RMadeFonts made;
    const unsigned generation = FontState().generation.load();
    if (made.generation != generation)
    {
        made.fonts.clear();
        made.generation = generation;
    }
    for (auto font = made.fonts.rbegin(); font != made.fonts.rend(); ++font)
        if (font->raster == raster && font->wholeFace == wholeFace && SameLogFont(font->logFont, logFont))
            return font->font;
    // Drops the entry added longest ago; a hit does not move its entry, so this is order of
    // making, not of use.
    if (made.fonts.size() >= kKept)
        made.fonts.erase(made.fonts.begin());
    made.fonts.push_back(RMadeFont{logFont, raster, std::string(wholeFace), NewQFont(logFont, raster, wholeFace)});
    return made.fonts.back().font;
}

} // namespace gdi_detail
