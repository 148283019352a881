// A test's PDF printer pages: one Letter page at 600 dots per inch printed
// into a scratch folder, and the page rendered back for its pixels.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/printing/PrintChannel.h"
#include "tests/support/PdfImages.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class RPdfPageTest : public testing::Test
{
protected:
    // One Letter page at 600 dots per inch, drawn by draw; the file's path.
    std::string Print(const char* name, const std::function<void(HDC)>& draw)
    {
        const std::string path = m_Folder.filePath(name).toStdString();
        std::unique_ptr<RPrintChannel> channel = RPrintChannel::Open(MakePdfPrinter());
        EXPECT_TRUE(channel);
        if (!channel)
            return path;
        EXPECT_EQ(channel->StartDoc({"Page", path}), EPrintStatus::kOk);
        EXPECT_EQ(channel->StartPage(), EPrintStatus::kOk);
        draw(channel->PageDC());
        EXPECT_EQ(channel->EndPage(), EPrintStatus::kOk);
        EXPECT_EQ(channel->EndDoc(), EPrintStatus::kOk);
        return path;
    }

    // The page rendered back at 72 dots per inch, or a null image without poppler.
    QImage Render(const std::string& pdf)
    {
        if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
            return {};
        const QString prefix = m_Folder.filePath("render");
        QProcess process;
        process.start("pdftoppm", {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf), prefix});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            return {};
        return QImage(prefix + ".png");
    }

    QTemporaryDir m_Folder;
};
