/*
 * Answers the rich edit messages from a QTextDocument and a cursor that the control owns, with an
 * optional QTextEdit showing the same document. Text comes in as plain text or RTF and goes out as
 * either, with RRtfDocument as the form in between for RTF. Typed text goes through m_cursor, and
 * SelectionChanged then copies it to the widget and tells the parent if the event mask asks for
 * it. Printing lays a copy of the text out in a separate document, which FormatRange keeps in
 * m_band so that DisplayBand can draw it later.
 */
#include "platform/controls/Controls.h"

#include "platform/controls/ControlBase.h"
#include "platform/controls/Rtf.h"
#include "platform/gdi/Gdi.h"
#include "platform/window/KeyState.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{
constexpr std::size_t kDefaultLimit = 32767;
constexpr std::size_t kUnsetLimit = 64000;
// 64 shifted by 20 bits is 67,108,864 bytes; StreamIn gives up past this and loads nothing.
constexpr std::size_t kMostStreamed = 64u << 20;
constexpr LONG kStreamChunk = 4096;
// Layout happens in points at 96 per inch; device output scales from there.
constexpr double kLayoutDpi = 96.0;

COLORREF ToColour(const QColor& colour)
{
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()),
               static_cast<BYTE>(colour.blue()));
}

QColor ToQColor(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Only the first font family is kept, and weights below QFont::Bold, such as DemiBold, count as
// plain, so a trip through RTF and back flattens both.
RRtfCharFormat ToRtf(const QTextCharFormat& format)
{
    RRtfCharFormat rtf;
    rtf.face = format.fontFamilies().toStringList().value(0).toStdString();
    // Twips are twentieths of a point, so 10.5 points gives 210; the added 0.5 rounds instead of
    // cutting. A format without a point size counts as 200, which is 10 points.
    rtf.sizeTwips = format.fontPointSize() > 0 ? static_cast<int>(format.fontPointSize() * 20 + 0.5) : 200;
    rtf.bold = format.fontWeight() >= QFont::Bold;
    rtf.italic = format.fontItalic();
    rtf.underline = format.fontUnderline();
    rtf.autoColour = !format.hasProperty(QTextFormat::ForegroundBrush);
    // Colour is zeroed when automatic so that GetFormat, which compares colours too, sees two
    // automatic formats as equal.
    rtf.colour = rtf.autoColour ? 0 : ToColour(format.foreground().color());
    return rtf;
}

QTextCharFormat ToQt(const RRtfCharFormat& rtf)
{
    QTextCharFormat format;
    if (!rtf.face.empty())
        format.setFontFamilies({QString::fromStdString(rtf.face)});
    format.setFontPointSize(rtf.sizeTwips / 20.0);
    format.setFontWeight(rtf.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(rtf.italic);
    format.setFontUnderline(rtf.underline);
    if (!rtf.autoColour)
        format.setForeground(ToQColor(rtf.colour));
    return format;
}

Qt::Alignment ToQt(ERtfAlign align)
{
    switch (align)
    {
    case ERtfAlign::Centre:
        return Qt::AlignHCenter;
    case ERtfAlign::Right:
        return Qt::AlignRight;
    case ERtfAlign::Justify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

ERtfAlign ToRtf(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return ERtfAlign::Centre;
    if (align & Qt::AlignRight)
        return ERtfAlign::Right;
    if (align & Qt::AlignJustify)
        return ERtfAlign::Justify;
    return ERtfAlign::Left;
}

class RRichEdit : public RControl
{
public:
    explicit RRichEdit(HWND window) : RControl(window), m_document(std::make_unique<QTextDocument>())
    {
        m_document->setUndoRedoEnabled(true);
        QTextCharFormat base;
        base.setFontPointSize(10);
        QTextCursor(m_document.get()).setCharFormat(base);
        m_default = base;
    }
    // The widget shows m_document, so it has to go here, before the members are destroyed.
    ~RRichEdit() override { delete Mirror(); }

    LRESULT Proc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_CREATE:
            if (auto* edit = MakeMirror<QTextEdit>())
                edit->setDocument(m_document.get());
            return Default(message, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
                   ((Style() & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
        case WM_SETTEXT:
        {
            const char* text = reinterpret_cast<const char*>(lParam);
            const std::string value = text ? text : "";
            // Text that parses as RTF is loaded with its formatting, and anything else is taken
            // literally. Neither path applies m_limit, so the text may be longer than typing would
            // allow.
            if (const auto rtf = ReadRtf(value))
                Load(*rtf, false);
            else
                SetPlain(QString::fromStdString(value));
            Default(message, wParam, lParam);
            return TRUE;
        }
        case WM_GETTEXT:
            return CopyTextOut(PlainText(), reinterpret_cast<char*>(lParam), wParam);
        case WM_GETTEXTLENGTH:
            // Counts UTF-8 bytes with "\r\n" breaks, the same text WM_GETTEXT copies from, not
            // character positions: two paragraphs "a" and "b" give 4 here, while Length() is 3.
            return static_cast<LRESULT>(PlainText().size());
        case WM_CHAR:
            Character(static_cast<char32_t>(wParam));
            return 0;
        case WM_SETFOCUS:
            Command(EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            Command(EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
            SetFocus(Window());
            m_dragAnchor = HitPosition(lParam);
            if (m_dragAnchor >= 0)
                Select(m_dragAnchor, m_dragAnchor);
            return 0;
        case WM_MOUSEMOVE:
            // Dragging with the button down selects from where it went down.
            if ((wParam & MK_LBUTTON) && m_dragAnchor >= 0)
                if (const LONG at = HitPosition(lParam); at >= 0)
                    Select(m_dragAnchor, at);
            return 0;
        case WM_LBUTTONUP:
            m_dragAnchor = -1;
            return 0;
        case WM_KEYDOWN:
            return MoveCaret(static_cast<int>(wParam)) ? 0 : RControl::Proc(message, wParam, lParam);
        case EM_SETSEL:
            // 0 and -1 select everything, since Select takes a negative end as the end of the
            // text.
            Select(static_cast<LONG>(static_cast<INT>(wParam)), static_cast<LONG>(lParam));
            return 0;
        case EM_GETSEL:
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(m_cursorStart());
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(m_cursorEnd());
            // The packed result holds 16 bits for each end; positions past 65,535 are whole only
            // through the two pointers.
            return MAKELONG(static_cast<WORD>(m_cursorStart()), static_cast<WORD>(m_cursorEnd()));
        case EM_EXSETSEL:
            if (lParam)
                Select(reinterpret_cast<const CHARRANGE*>(lParam)->cpMin,
                       reinterpret_cast<const CHARRANGE*>(lParam)->cpMax);
            return m_cursorEnd();
        case EM_EXGETSEL:
            if (lParam)
                *reinterpret_cast<CHARRANGE*>(lParam) = CHARRANGE{m_cursorStart(), m_cursorEnd()};
            return 0;
        case EM_REPLACESEL:
        {
            const char* text = reinterpret_cast<const char*>(lParam);
            Insert(QString::fromUtf8(text ? text : ""));
            return 0;
        }
        case EM_EXLIMITTEXT:
            m_limit = lParam <= 0 ? kUnsetLimit : static_cast<std::size_t>(lParam);
            return 0;
        case EM_LIMITTEXT:
            m_limit = wParam == 0 ? kUnsetLimit : wParam;
            return 0;
        case EM_GETLIMITTEXT:
            return static_cast<LRESULT>(m_limit);
        case EM_GETLINECOUNT:
            return m_document->blockCount();
        case EM_SETEVENTMASK:
            return static_cast<LRESULT>(std::exchange(m_eventMask, static_cast<DWORD>(lParam)));
        case EM_GETEVENTMASK:
            return static_cast<LRESULT>(m_eventMask);
        case EM_SETBKGNDCOLOR:
        {
            const COLORREF previous = m_background;
            m_background = wParam ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam);
            if (QWidget* mirror = Mirror())
            {
                QPalette palette = mirror->palette();
                palette.setColor(QPalette::Base, ToQColor(m_background));
                mirror->setPalette(palette);
            }
            return static_cast<LRESULT>(previous);
        }
        case EM_GETCHARFORMAT:
            return GetFormat(wParam, reinterpret_cast<CHARFORMAT*>(lParam));
        case EM_SETCHARFORMAT:
            return SetFormat(wParam, reinterpret_cast<const CHARFORMAT*>(lParam));
        case EM_STREAMIN:
            return StreamIn(wParam, reinterpret_cast<EDITSTREAM*>(lParam));
        case EM_STREAMOUT:
            return StreamOut(wParam, reinterpret_cast<EDITSTREAM*>(lParam));
        case EM_FORMATRANGE:
            return FormatRange(wParam != 0, reinterpret_cast<const FORMATRANGE*>(lParam));
        case EM_DISPLAYBAND:
            return DisplayBand(reinterpret_cast<const RECT*>(lParam));
        case EM_CANUNDO:
            return m_document->isUndoAvailable() ? TRUE : FALSE;
        case EM_UNDO:
        case WM_UNDO:
            if (!m_document->isUndoAvailable())
                return FALSE;
            m_document->undo(&m_cursor);
            Changed();
            return TRUE;
        case EM_SETTARGETDEVICE:
            SetLineWidth(static_cast<LONG>(lParam));
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            m_document->clearUndoRedoStacks();
            return 0;
        case EM_GETMODIFY:
            return m_document->isModified() ? TRUE : FALSE;
        case EM_SETMODIFY:
            m_document->setModified(wParam != 0);
            return 0;
        default:
            return RControl::Proc(message, wParam, lParam);
        }
    }

private:
    // Lines break at the width as they will on the target device; the
    // window scrolls sideways when it is narrower.
    void SetLineWidth(LONG twips)
    {
        auto* edit = dynamic_cast<QTextEdit*>(Mirror());
        if (twips <= 0)
        {
            if (edit)
                edit->setLineWrapMode(QTextEdit::WidgetWidth);
            return;
        }
        // 1440 twips make an inch, so 9360 twips, 6.5 inches, become 624 pixels. At least 1 pixel
        // is kept, as widths under 15 twips would come out as 0.
        const int pixels = std::max(1, static_cast<int>(twips * kLayoutDpi / 1440.0));
        if (edit)
        {
            edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
            edit->setLineWrapColumnOrWidth(pixels);
        }
        else
            m_document->setTextWidth(pixels);
    }

    LONG m_cursorStart() const { return static_cast<LONG>(m_cursor.selectionStart()); }
    LONG m_cursorEnd() const { return static_cast<LONG>(m_cursor.selectionEnd()); }
    // characterCount includes the closing paragraph mark that even an empty document has, hence
    // the 1 taken off.
    LONG Length() const { return static_cast<LONG>(m_document->characterCount() - 1); }

    // Window text has "\r\n" between paragraphs.
    std::string PlainText() const
    {
        return m_document->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
    }

    void Select(LONG start, LONG end)
    {
        const LONG length = Length();
        if (start < 0)
        {
            // A negative start drops the selection and leaves the caret at its lower end.
            m_cursor.setPosition(m_cursor.selectionStart());
        }
        else
        {
            if (end < 0 || end > length)
                end = length;
            start = std::min(start, length);
            m_cursor.setPosition(start);
            // The anchor stays at start and the caret goes to end, which may lie before it: 5 and
            // 2 select from 2 to 5 with the caret at 2. Dragging backwards relies on this.
            m_cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        SelectionChanged();
    }

    // The character position under a client point; -1 without a window.
    LONG HitPosition(LPARAM point) const
    {
        auto* edit = dynamic_cast<QTextEdit*>(Mirror());
        if (!edit)
            return -1;
        // The words are read as signed shorts because a drag can leave the window: 0xFFFB is -5,
        // not 65,531.
        const QPoint client(static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point)));
        const QPoint inViewport = edit->viewport()->mapFrom(edit, client);
        return static_cast<LONG>(edit->cursorForPosition(inViewport).position());
    }

    // Arrows, Home and End move the caret; with Shift they stretch the
    // selection from its anchor. False for any other key.
    bool MoveCaret(int key)
    {
        QTextCursor::MoveOperation move;
        switch (key)
        {
        case VK_LEFT: move = QTextCursor::PreviousCharacter; break;
        case VK_RIGHT: move = QTextCursor::NextCharacter; break;
        case VK_UP: move = QTextCursor::Up; break;
        case VK_DOWN: move = QTextCursor::Down; break;
        case VK_HOME: move = QTextCursor::StartOfLine; break;
        case VK_END: move = QTextCursor::EndOfLine; break;
        default: return false;
        }
        // The high bit of GetKeyState means the key is down; the low bit is its toggle state.
        const bool extend = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        m_cursor.movePosition(move, extend ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor);
        SelectionChanged();
        return true;
    }

    // Copies m_cursor to the widget, which keeps a cursor of its own and would otherwise show the
    // old selection. The parent is told only when it has set ENM_SELCHANGE.
    void SelectionChanged()
    {
        if (auto* edit = dynamic_cast<QTextEdit*>(Mirror()))
            edit->setTextCursor(m_cursor);
        if (!(m_eventMask & ENM_SELCHANGE))
            return;
        SELCHANGE notice;
        notice.chrg = CHARRANGE{m_cursorStart(), m_cursorEnd()};
        notice.seltyp = notice.chrg.cpMin == notice.chrg.cpMax ? SEL_EMPTY : SEL_TEXT;
        // nmhdr is the first member of SELCHANGE, so the parent can reach the range and type from
        // the header pointer it gets. The notice lives on the stack and is valid only during this
        // call.
        NotifyParent(notice.nmhdr, EN_SELCHANGE);
    }

    void Command(WORD code) const { NotifyCommand(code); }

    void Changed()
    {
        // The mask starts at 0, so a parent hears of no change until it sends EM_SETEVENTMASK.
        // EN_MAXTEXT and the focus codes are sent whatever the mask is.
        if (m_eventMask & ENM_CHANGE)
            NotifyCommand(EN_CHANGE);
    }

    void SetPlain(const QString& text)
    {
        m_document->clear();
        m_cursor = QTextCursor(m_document.get());
        // Dropping '\r' leaves '\n' as the one break, so "\r\n" starts a single paragraph.
        m_cursor.insertText(QString(text).remove(QLatin1Char('\r')), m_default);
        m_cursor.movePosition(QTextCursor::Start);
        SelectionChanged();
    }

    // Inserts at the selection, or replaces everything.
    void Load(const RRtfDocument& rtf, bool atSelection)
    {
        if (!atSelection)
        {
            m_document->clear();
            m_cursor = QTextCursor(m_document.get());
        }
        else
            m_cursor.removeSelectedText();
        // The edit block makes the paragraphs and runs below one undo step.
        m_cursor.beginEditBlock();
        // The cursor already stands in a paragraph, so three paragraphs need two new blocks. At a
        // selection the first one joins the paragraph at the caret and sets its alignment.
        for (std::size_t p = 0; p < rtf.paragraphs.size(); ++p)
        {
            if (p > 0)
                m_cursor.insertBlock();
            QTextBlockFormat block = m_cursor.blockFormat();
            block.setAlignment(ToQt(rtf.paragraphs[p].align));
            m_cursor.setBlockFormat(block);
            for (const RRtfRun& run : rtf.paragraphs[p].runs)
            {
                QString text = QString::fromStdU32String(run.text);
                // insertText would start a new paragraph at '\n', while a line separator breaks
                // the line inside the paragraph. Save does the reverse.
                text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
                m_cursor.insertText(text, ToQt(run.format));
            }
        }
        m_cursor.endEditBlock();
        if (!atSelection)
            m_cursor.movePosition(QTextCursor::Start);
        SelectionChanged();
    }

    // Copies from the first position up to, but not including, the second. With paragraphs "ab"
    // and "cd", Save(1, 4) gives "b" and "c": the second block begins at 3, since the break takes
    // position 2.
    RRtfDocument Save(int from, int to) const
    {
        RRtfDocument rtf;
        // A block that starts exactly at the end position is still included; it gets no runs, but
        // its presence keeps the paragraph break before it.
        for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() <= to;
             block = block.next())
        {
            RRtfParagraph& paragraph = rtf.paragraphs.emplace_back();
            paragraph.align = ToRtf(block.blockFormat().alignment());
            for (auto it = block.begin(); !it.atEnd(); ++it)
            {
                const QTextFragment fragment = it.fragment();
                const int start = std::max(from, fragment.position());
                const int end = std::min(to, fragment.position() + fragment.length());
                if (start >= end)
                    continue;
                QString text = fragment.text().mid(start - fragment.position(), end - start);
                text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
                paragraph.runs.push_back(RRtfRun{text.toStdU32String(), ToRtf(fragment.charFormat())});
            }
        }
        return rtf;
    }

    // Replaces the selection, or inserts at the caret, within m_limit. The read-only style is
    // checked in Character and not here, so EM_REPLACESEL works on a read-only control.
    void Insert(const QString& text)
    {
        // Selected text is about to go, so it doesn't count. With a limit of 10, 8 characters and
        // 3 of them selected, 5 are kept and 5 fit; a 7-character text is cut to 5 and EN_MAXTEXT
        // follows.
        const std::size_t kept = static_cast<std::size_t>(Length() - (m_cursorEnd() - m_cursorStart()));
        // Loaded text can exceed the limit, and the unsigned subtraction would then wrap to a huge
        // room.
        const std::size_t room = m_limit > kept ? m_limit - kept : 0;
        QString fitting = QString(text).remove(QLatin1Char('\r'));
        const bool overflow = static_cast<std::size_t>(fitting.size()) > room;
        if (overflow)
            fitting.truncate(static_cast<qsizetype>(room));
        // Empty text still has to reach insertText when something is selected, since that is how
        // the selection gets deleted.
        if (!fitting.isEmpty() || m_cursor.hasSelection())
        {
            m_cursor.insertText(fitting);
            SelectionChanged();
            Changed();
        }
        if (overflow)
            NotifyCommand(EN_MAXTEXT);
    }

    void Character(char32_t character)
    {
        if (Style() & ES_READONLY)
            return;
        if (character == 0x08)
        {
            if (!m_cursor.hasSelection())
                m_cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            m_cursor.removeSelectedText();
            SelectionChanged();
            Changed();
            return;
        }
        if (character == U'\r')
        {
            if (Style() & ES_MULTILINE)
                Insert(QStringLiteral("\n"));
            return;
        }
        if (character < 0x20 && character != U'\t')
            return;
        // A character above U+FFFF becomes two UTF-16 units here and counts as two against the
        // limit.
        Insert(QString::fromUcs4(&character, 1));
    }

    // The selection's format; a mask bit is clear where the selection mixes
    // that attribute (bold and plain, two faces, ...).
    LRESULT GetFormat(WPARAM which, CHARFORMAT* out) const
    {
        if (!out)
            return 0;
        std::vector<RRtfCharFormat> formats;
        if (which & SCF_SELECTION)
        {
            if (!m_cursor.hasSelection())
                formats.push_back(ToRtf(m_cursor.charFormat()));
            else
                for (const RRtfParagraph& paragraph : Save(m_cursorStart(), m_cursorEnd()).paragraphs)
                    for (const RRtfRun& run : paragraph.runs)
                        formats.push_back(run.format);
        }
        // Reached without SCF_SELECTION, or when the selection holds nothing but a paragraph break
        // and so has no runs.
        if (formats.empty())
            formats.push_back(ToRtf(m_default));
        const RRtfCharFormat& first = formats.front();
        DWORD mask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SIZE | CFM_COLOR | CFM_FACE;
        for (const RRtfCharFormat& format : formats)
        {
            if (format.bold != first.bold)
                mask &= ~CFM_BOLD;
            if (format.italic != first.italic)
                mask &= ~CFM_ITALIC;
            if (format.underline != first.underline)
                mask &= ~CFM_UNDERLINE;
            if (format.sizeTwips != first.sizeTwips)
                mask &= ~CFM_SIZE;
            if (format.autoColour != first.autoColour || format.colour != first.colour)
                mask &= ~CFM_COLOR;
            if (format.face != first.face)
                mask &= ~CFM_FACE;
        }
        out->dwMask = mask;
        // An effect is reported only where its mask bit survived, so a mixed attribute reads as
        // off and its clear mask bit tells that from plain.
        out->dwEffects = ((mask & CFM_BOLD) && first.bold ? CFE_BOLD : 0) |
                         ((mask & CFM_ITALIC) && first.italic ? CFE_ITALIC : 0) |
                         ((mask & CFM_UNDERLINE) && first.underline ? CFE_UNDERLINE : 0) |
                         ((mask & CFM_COLOR) && first.autoColour ? CFE_AUTOCOLOR : 0);
        out->yHeight = (mask & CFM_SIZE) ? first.sizeTwips : 0;
        out->crTextColor = (mask & CFM_COLOR) ? first.colour : 0;
        std::memset(out->szFaceName, 0, sizeof out->szFaceName);
        if (mask & CFM_FACE)
            CopyTextOut(first.face, out->szFaceName, sizeof out->szFaceName);
        return static_cast<LRESULT>(mask);
    }

    LRESULT SetFormat(WPARAM which, const CHARFORMAT* in)
    {
        if (!in)
            return FALSE;
        // Holds just the attributes named in dwMask, so merging it leaves the others as they are.
        QTextCharFormat format;
        if (in->dwMask & CFM_BOLD)
            format.setFontWeight((in->dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
        if (in->dwMask & CFM_ITALIC)
            format.setFontItalic((in->dwEffects & CFE_ITALIC) != 0);
        if (in->dwMask & CFM_UNDERLINE)
            format.setFontUnderline((in->dwEffects & CFE_UNDERLINE) != 0);
        if ((in->dwMask & CFM_SIZE) && in->yHeight > 0)
            format.setFontPointSize(in->yHeight / 20.0);
        if ((in->dwMask & CFM_COLOR) && !(in->dwEffects & CFE_AUTOCOLOR))
            format.setForeground(ToQColor(in->crTextColor));
        if (in->dwMask & CFM_FACE)
        {
            // A name that fills szFaceName may have no terminator, so the scan stops at the
            // array's end.
            const std::size_t length = strnlen(in->szFaceName, sizeof in->szFaceName);
            format.setFontFamilies({QString::fromUtf8(in->szFaceName, static_cast<qsizetype>(length))});
        }
        // SCF_ALL wins over SCF_SELECTION. With neither, the merge goes into m_default, which the
        // next SetPlain uses.
        if (which & SCF_ALL)
        {
            QTextCursor all(m_document.get());
            all.select(QTextCursor::Document);
            all.mergeCharFormat(format);
        }
        else if (which & SCF_SELECTION)
            m_cursor.mergeCharFormat(format);
        else
            m_default.merge(format);
        if ((in->dwMask & CFM_COLOR) && (in->dwEffects & CFE_AUTOCOLOR))
        {
            QTextCursor target = m_cursor;
            if (which & SCF_ALL)
                target.select(QTextCursor::Document);
            QTextCharFormat cleared = target.charFormat();
            cleared.clearForeground();
            target.setCharFormat(cleared);
        }
        return TRUE;
    }

    // The callback fills chunks until it gives nothing or fails; more than
    // the stream bound is an error, not a bigger buffer.
    LRESULT StreamIn(WPARAM format, EDITSTREAM* stream)
    {
        if (!stream || !stream->pfnCallback)
            return 0;
        std::string bytes;
        std::vector<BYTE> chunk(kStreamChunk);
        for (;;)
        {
            LONG read = 0;
            const DWORD error = stream->pfnCallback(stream->dwCookie, chunk.data(), kStreamChunk, &read);
            if (error)
            {
                stream->dwError = error;
                break;
            }
            if (read <= 0)
                break;
            // A callback may report more than it was given room for; the chunk's size is the upper
            // bound.
            bytes.append(reinterpret_cast<const char*>(chunk.data()),
                         static_cast<std::size_t>(std::min(read, kStreamChunk)));
            if (bytes.size() > kMostStreamed)
            {
                stream->dwError = static_cast<DWORD>(-16);
                return 0;
            }
        }
        const bool selection = (format & SFF_SELECTION) != 0;
        const LONG before = Length();
        if (format & SF_RTF)
        {
            const auto rtf = ReadRtf(bytes);
            if (!rtf)
            {
                stream->dwError = static_cast<DWORD>(-1);
                return 0;
            }
            Load(*rtf, selection);
        }
        else if (selection)
            m_cursor.insertText(QString::fromStdString(bytes).remove(QLatin1Char('\r')));
        else
            SetPlain(QString::fromStdString(bytes));
        Changed();
        return selection ? Length() - before : Length();
    }

    LRESULT StreamOut(WPARAM format, EDITSTREAM* stream) const
    {
        if (!stream || !stream->pfnCallback)
            return 0;
        const bool selection = (format & SFF_SELECTION) != 0;
        const int from = selection ? m_cursorStart() : 0;
        const int to = selection ? m_cursorEnd() : Length();
        std::string bytes;
        if (format & SF_RTF)
            bytes = WriteRtf(Save(from, to));
        else
        {
            QTextCursor range(m_document.get());
            range.setPosition(from);
            range.setPosition(to, QTextCursor::KeepAnchor);
            bytes = range.selectedText()
                        .replace(QChar(QChar::ParagraphSeparator), QLatin1String("\r\n"))
                        .toStdString();
        }
        LRESULT written = 0;
        std::vector<BYTE> chunk;
        // The callback may take less than it is offered, and the next chunk starts at the first
        // byte not taken. When it takes everything, 10,000 bytes go out as 4096, 4096 and 1808.
        while (written < static_cast<LRESULT>(bytes.size()))
        {
            const LONG size = static_cast<LONG>(
                std::min<std::size_t>(kStreamChunk, bytes.size() - static_cast<std::size_t>(written)));
            chunk.assign(bytes.begin() + written, bytes.begin() + written + size);
            LONG done = 0;
            const DWORD error = stream->pfnCallback(stream->dwCookie, chunk.data(), size, &done);
            // Taking nothing also ends the loop, which would otherwise offer the same bytes
            // forever.
            if (error || done <= 0)
            {
                stream->dwError = error;
                break;
            }
            written += std::min(done, size);
        }
        return written;
    }

    // The range laid out in the rectangle: the first character that does not
    // fit is the answer, and rendering draws what fits into the context.
    struct RBand
    {
        std::unique_ptr<QTextDocument> document;
        int first = 0;
        // Characters that fit, counted from the start of the range, not of the main document.
        int fits = 0;
        // In layout pixels at 96 per inch.
        double height = 0;
        // Borrowed from the caller; it must still exist when DisplayBand draws.
        HDC dc;
    };

    // Measures with render false, and draws as well with render true. The result is the position
    // for the next page's cpMin: starting at 100 with 240 characters fitting gives 340. If not
    // even the first line fits, the result equals the start.
    LRESULT FormatRange(bool render, const FORMATRANGE* range)
    {
        if (!range)
        {
            m_band.reset();
            return 0;
        }
        const LONG length = Length();
        const int from = std::clamp<LONG>(range->chrg.cpMin, 0, length);
        // A negative cpMax means to the end, and an end before the start is raised to it, giving
        // an empty range.
        const int to = range->chrg.cpMax < 0 ? length : std::clamp<LONG>(range->chrg.cpMax, from, length);
        const double width = (range->rc.right - range->rc.left) * kLayoutDpi / 1440.0;
        const double height = (range->rc.bottom - range->rc.top) * kLayoutDpi / 1440.0;
        auto band = std::make_unique<RBand>();
        band->document = std::make_unique<QTextDocument>();
        band->document->setDocumentMargin(0);
        QTextCursor cursor(band->document.get());
        QTextCursor source(m_document.get());
        source.setPosition(from);
        source.setPosition(to, QTextCursor::KeepAnchor);
        // A copy is laid out so that the page width doesn't reflow the text on screen.
        cursor.insertFragment(source.selection());
        band->document->setTextWidth(std::max(1.0, width));
        band->first = from;
        band->fits = to - from;
        band->height = height;
        band->dc = range->hdc;
        QAbstractTextDocumentLayout* layout = band->document->documentLayout();
        for (QTextBlock block = band->document->begin(); block.isValid(); block = block.next())
        {
            const QRectF box = layout->blockBoundingRect(block);
            const QTextLayout* lines = block.layout();
            bool stop = false;
            for (int i = 0; lines && i < lines->lineCount(); ++i)
            {
                const QTextLine line = lines->lineAt(i);
                // The 0.01 allows for rounding. With a height of 96 and lines of 16, the sixth
                // ends at 96 and fits; the seventh would end at 112, so fits becomes the position
                // of its first character.
                if (box.top() + line.y() + line.height() > height + 0.01)
                {
                    band->fits = block.position() + line.textStart();
                    stop = true;
                    break;
                }
            }
            if (stop)
                break;
        }
        // The rest is removed from the copy, so that drawing can't show a cut-off line at the
        // bottom edge.
        if (band->fits < to - from)
        {
            QTextCursor rest(band->document.get());
            rest.setPosition(band->fits);
            rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            rest.removeSelectedText();
        }
        const LRESULT next = from + band->fits;
        if (render)
        {
            const int dpiX = std::max(1, GetDeviceCaps(range->hdc, LOGPIXELSX));
            const int dpiY = std::max(1, GetDeviceCaps(range->hdc, LOGPIXELSY));
            // Twips to device pixels: at 600 dots per inch, 9360 twips become 3900 pixels.
            const RECT device{MulDiv(range->rc.left, dpiX, 1440), MulDiv(range->rc.top, dpiY, 1440),
                              MulDiv(range->rc.right, dpiX, 1440), MulDiv(range->rc.bottom, dpiY, 1440)};
            Draw(*band, range->hdc, device);
        }
        // Kept after measuring alone as well, so that EM_DISPLAYBAND can draw it.
        m_band = std::move(band);
        return next;
    }

    LRESULT DisplayBand(const RECT* rect) const
    {
        if (!m_band || !rect)
            return FALSE;
        Draw(*m_band, m_band->dc, *rect);
        return TRUE;
    }

    // Text is drawn black-on-white and combined with SRCAND, so what was on
    // the page shows between the letters.
    static void Draw(const RBand& band, HDC dc, const RECT& rect)
    {
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (width <= 0 || height <= 0)
            return;
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // Layout pixels to device pixels, taken from the width and used for both axes: 3900
            // over 624 gives 6.25.
            const double scale = width / std::max(1.0, band.document->textWidth());
            painter.scale(scale, scale);
            band.document->drawContents(&painter, QRectF(0, 0, band.document->textWidth(), band.height));
        }
        const HBITMAP bitmap = CreateBitmapFromImage(image);
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        // White pixels are all ones and leave the page as it is; black ones are zeros and print
        // black.
        BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, SRCAND);
        // A bitmap still selected into a context can't be deleted, so the old one goes back first.
        SelectObject(memory, old);
        DeleteDC(memory);
        DeleteObject(bitmap);
    }

    static int MulDiv(int value, int numerator, int denominator)
    {
        // The product is 64-bit because it can pass the int range: 2,000,000 times 1,200 is
        // 2,400,000,000. The division drops the fraction.
        return static_cast<int>(static_cast<long long>(value) * numerator / denominator);
    }

    // Declared before m_cursor, whose initialiser uses it; swapping the two would build the cursor
    // on a pointer not yet set.
    std::unique_ptr<QTextDocument> m_document;
    QTextCursor m_cursor{m_document.get()};
    LONG m_dragAnchor = -1;
    QTextCharFormat m_default;
    std::size_t m_limit = kDefaultLimit;
    DWORD m_eventMask = 0;
    COLORREF m_background = RGB(255, 255, 255);
    std::unique_ptr<RBand> m_band;
};
} // namespace

void RegisterRichEditClasses()
{
    // Both class names lead to the same control, so windows of either behave alike.
    RegisterControlClass("RichEdit20A", &ControlProc<RRichEdit>, CS_DBLCLKS);
    RegisterControlClass("RICHEDIT", &ControlProc<RRichEdit>, CS_DBLCLKS);
}
