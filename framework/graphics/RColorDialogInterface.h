// The colour dialog as the framework uses it: an interface, counted by
// references, that a program may supply through the application globals'
// factory. RColorDialogInterfaceImp is the framework's own implementation,
// the base a program's implementation derives from.
#pragma once

#include "framework/graphics/RColor.h"

class CWnd;

class RIUnknown
{
public:
    virtual unsigned long AddRef() = 0;
    // Deletes the object when the last reference goes.
    virtual unsigned long Release() = 0;
    // Sets out and adds a reference when the object has interface id.
    virtual bool QueryInterface(unsigned long id, void** out) = 0;

protected:
    virtual ~RIUnknown() = default;
};

inline constexpr unsigned long kColorDialogInterfaceId = 0x434F4C44; // "COLD"

class RColorDialogInterface : public RIUnknown
{
public:
    virtual bool IsSelectedColorSolid() const = 0;
    virtual RSolidColor SelectedSolidColor() const = 0;
    virtual RColor SelectedColor() const = 0;
    virtual void SetColor(const RColor& color) = 0;
    // 1 (IDOK) when a colour was chosen, which SelectedColor then answers.
    virtual int DoModal(CWnd* parent, unsigned int flags) = 0;
};

class RColorDialogInterfaceImp : public RColorDialogInterface
{
public:
    unsigned long AddRef() override { return ++m_References; }
    unsigned long Release() override;
    bool QueryInterface(unsigned long id, void** out) override;

    bool IsSelectedColorSolid() const override { return m_Color.GetKind() == EColorKind::kSolid; }
    RSolidColor SelectedSolidColor() const override { return m_Color.GetSolidColor(0.0f); }
    RColor SelectedColor() const override { return m_Color; }
    void SetColor(const RColor& color) override { m_Color = color; }
    // The platform's colour dialog, starting from the current colour's
    // solid form; a chosen colour is solid.
    int DoModal(CWnd* parent, unsigned int flags) override;

protected:
    ~RColorDialogInterfaceImp() override = default;

    RColor m_Color;

private:
    unsigned long m_References = 0;
};
