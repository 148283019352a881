/*
 * Wraps Qt's clipboard for text and for bytes under a private format name. Writers and readers
 * build the MIME type with ClipboardMimeType, so data is found again only under the same name.
 * Without a clipboard, calls report failure or an empty result, and ClearClipboard does nothing.
 */
#include "platform/clipboard/Clipboard.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::string ClipboardMimeType(const char* formatName)
{
    return std::string("application/x-designer-private;value=\"") + formatName + "\"";
}

bool SetClipboardBytes(const char* formatName, const std::vector<std::uint8_t>& bytes)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    auto* data = new QMimeData;
    // QByteArray copies the bytes and takes their length, so zero bytes survive and the vector may
    // go away afterwards.
    data->setData(QString::fromStdString(ClipboardMimeType(formatName)),
                  QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    clipboard->setMimeData(data); // the clipboard owns it
    return true;
}

bool IsClipboardFormatAvailable(const char* formatName)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasFormat(QString::fromStdString(ClipboardMimeType(formatName)));
}

// A format stored with no bytes also gives an empty vector; IsClipboardFormatAvailable tells the
// two apart.
std::vector<std::uint8_t> GetClipboardBytes(const char* formatName)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (data == nullptr)
        return {};
    const QByteArray bytes = data->data(QString::fromStdString(ClipboardMimeType(formatName)));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

bool GetClipboardText(std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    // text is left untouched on failure.
    if (data == nullptr || !data->hasText())
        return false;
    text = data->text().toStdString();
    return true;
}

bool SetClipboardText(const std::string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
        return false;
    // Replaces the whole contents, private formats included.
    clipboard->setText(QString::fromStdString(text));
    return true;
}

void ClearClipboard()
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->clear();
}
