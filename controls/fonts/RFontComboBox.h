// The font face box: the faces of the application's font list, each row a
// sample of the face name written in that face. Rows come from the
// process's sample strip once its worker has drawn it, and are drawn on
// demand until then, looking the same. The main bar's box is primary: it
// applies the chosen face to the view's selection and restarts the worker
// when the installed fonts change. The headline font panel's is secondary:
// it only shows the samples, and that panel reads the chosen face itself.
#pragma once

#include "controls/fonts/RCorvaneComboBox.h"
#include "platform/gdi/GdiDefs.h"

#include <string>

struct DRAWITEMSTRUCT;

class RFontComboBox : public RCorvaneComboBox
{
public:
    explicit RFontComboBox(bool primary = false);
    ~RFontComboBox() override;

    // Fills the list from the application's font list and sets the row
    // height of the samples; a primary box starts the sample worker, a
    // secondary one only when there is no strip and none is being drawn.
    // The window must be an owner-drawn combo with strings.
    BOOL Initialize() override;
    // Fills the list again from the application's current font list.
    void RefillFaces();
    // The installed fonts changed: the worker stops, the font list is built
    // again and refilled here and in the headline font panel, and a new
    // worker draws the new list.
    void OnFontChange();

    void DrawItem(DRAWITEMSTRUCT* item) override;

    // Width of a sample row: 128 horizontal dialog units.
    static int GetSampleWidth();
    int GetSampleRowHeight() const { return m_nRowHeight; }
    bool IsPrimary() const { return m_bPrimary; }

protected:
    void ApplySetting(bool useTypedText) override;
    void ShowSetting(const RFontSettings* settings) override;
    LRESULT OnWorkerDone(const MSG& message);
    // A worker this box started is stopped with its window: its strip
    // could not be handed over any more.
    LRESULT OnDestroy(const MSG& message);
    DECLARE_MESSAGE_MAP()

private:
    void StartWorker();
    void StopOwnWorker();

    HDC m_hMemoryDC{};
    LOGFONT m_SampleFont{};
    int m_nRowHeight = 0;
    bool m_bPrimary;
};

// The font combo of the headline font panel that is open, or null.
extern RFontComboBox* gHeadlineFontCombo;
