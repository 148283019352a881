// A print manager over test printers, with the store and the PDF folder in a
// scratch folder: what every printing test starts from.
#pragma once

#include "framework/config/ConfigurationLevels.h"
#include "framework/printing/RPrintManager.h"
#include "platform/printing/TestPrinters.h"
#include "tests/platform/system/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Letter: 12240 x 15840 twips tall. Half-inch strips at the sides, 3/8 inch at top and bottom.
inline constexpr RECT kTallArea = {720, 540, 11520, 15300};
// Wide: 15840 x 12240, other strips.
inline constexpr RECT kWideArea = {540, 360, 15300, 11880};

class PrintingTest : public testing::Test
{
protected:
    PrintingTest()
    {
        class RPrintingSettings : public TConfiguration<RCorvaneUserConfiguration>
        {
        };
        RPrintingSettings().SetStringValue(RPrintManager::kPdfFolderSetting, PdfFolder());
    }
    ~PrintingTest() override { RPrintManager::SetPrintManager(nullptr); }

    // Installs a manager over the set as it stands.
    RPrintManager& StartManager()
    {
        RPrintManager::SetPrintManager(std::make_unique<RPrintManager>(m_Set.CreateSource()));
        return RPrintManager::GetPrintManager();
    }

    std::string PdfFolder() const { return m_Scratch.Path() + "pdf/"; }

    CScratchFolder m_Scratch;
    RTestPrinterSet m_Set;
};
