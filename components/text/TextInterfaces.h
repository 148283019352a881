// The interfaces every text type answers (51, 52, 53, 55, 56), over any
// component that offers their operations by the same names.
#pragma once

#include "framework/components/interfaces/RContentFitInterface.h"
#include "framework/components/interfaces/RFontSettingsInterface.h"
#include "framework/components/interfaces/RMergeFieldInterface.h"
#include "framework/components/interfaces/RTextJustificationInterface.h"
#include "framework/components/interfaces/RTextStyleInterface.h"

// Bit of each style in a style word: bold, italic, underline.
inline constexpr int kStyleBold = 1;
// A style word holds any mix of these bits, so each value must be a separate power of two. Bold
// with underline is 1 | 4 = 5.
inline constexpr int kStyleItalic = 2;
inline constexpr int kStyleUnderline = 4;

// Turns the three named styles into one-bit calls of HasStyle and SetStyle. The component needs no
// common base class: matching names are enough, and a missing one shows up as a compile error once
// the template is used with that type.
template <class TComponent>
class RTextStyleAccess : public RTextStyleInterface
{
public:
    explicit RTextStyleAccess(TComponent& component) : m_Component(component) {}
    bool IsBold() const override { return m_Component.HasStyle(kStyleBold); }
    bool IsItalic() const override { return m_Component.HasStyle(kStyleItalic); }
    bool IsUnderline() const override { return m_Component.HasStyle(kStyleUnderline); }
    void SetBold(bool on) override { m_Component.SetStyle(kStyleBold, on); }
    void SetItalic(bool on) override { m_Component.SetStyle(kStyleItalic, on); }
    void SetUnderline(bool on) override { m_Component.SetStyle(kStyleUnderline, on); }

private:
    // Held by reference, so the component must outlive this object. No state is copied, so a
    // getter tells what the component holds at the time of the call.
    TComponent& m_Component;
};

// GetJustification is const here but calls through a plain reference, so the component's own
// method need not be const.
template <class TComponent>
class RJustificationAccess : public RTextJustificationInterface
{
public:
    explicit RJustificationAccess(TComponent& component) : m_Component(component) {}
    EJustification GetJustification() const override { return m_Component.GetJustification(); }
    void SetJustification(EJustification justification) override
    {
        m_Component.SetJustification(justification);
    }

private:
    TComponent& m_Component;
};

// Name and size are set by separate calls but read back together as one RFontSettings from the
// component.
template <class TComponent>
class RFontSettingsAccess : public RFontSettingsInterface
{
public:
    explicit RFontSettingsAccess(TComponent& component) : m_Component(component) {}
    RFontSettings GetFontSettings() const override { return m_Component.GetFontSettings(); }
    void SetFontName(const RMBCString& face) override { m_Component.SetFontName(face); }
    void SetFontSize(int size) override { m_Component.SetFontSize(size); }

private:
    TComponent& m_Component;
};

// The fitting is left wholly to the component, which must already know its frame's size, as no
// size is passed.
template <class TComponent>
class RContentFitAccess : public RContentFitInterface
{
public:
    explicit RContentFitAccess(TComponent& component) : m_Component(component) {}
    void FitContentToFrame() override { m_Component.FitContentToFrame(); }

private:
    TComponent& m_Component;
};

// Passes numbers and caption on unchanged; any check of them is up to the component.
template <class TComponent>
class RMergeFieldAccess : public RMergeFieldInterface
{
public:
    explicit RMergeFieldAccess(TComponent& component) : m_Component(component) {}
    void AppendMergeField(const RArray<unsigned char>& numbers, const RMBCString& caption) override
    {
        m_Component.AppendMergeField(numbers, caption);
    }

private:
    TComponent& m_Component;
};
