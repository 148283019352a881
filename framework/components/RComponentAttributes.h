// What may be done with a component (select, move, resize, rotate, delete,
// edit, shadow, vignette), whether it is locked, whether its lock may be
// changed, whether it is clipped to its parent, and its unique id within its
// panel. Each type has its defaults.
#pragma once

#include "framework/text/RMBCString.h"

#include <cstdint>

class RArchive;

class RComponentAttributes
{
public:
    // Everything allowed, nothing locked, unique id 0.
    RComponentAttributes() = default;

    // The defaults of a type: backdrops and backgrounds are neither moved
    // nor shadowed nor vignetted; lines, borders and calendars take no
    // vignette; "Group" and unknown types keep the plain defaults.
    static RComponentAttributes GetDefaultComponentAttributes(const RMBCString& componentType);

    std::uint32_t GetUniqueId() const { return m_UniqueId; }
    void SetUniqueId(std::uint32_t id) { m_UniqueId = id; }

    bool IsSelectable() const { return Has(kSelectable); }
    bool IsMovable() const { return Has(kMovable) && !IsLocked(); }
    bool IsResizable() const { return Has(kResizable) && !IsLocked(); }
    bool IsRotatable() const { return Has(kRotatable) && !IsLocked(); }
    bool IsDeletable() const { return Has(kDeletable) && !IsLocked(); }
    bool IsEditable() const { return Has(kEditable) && !IsLocked(); }
    // With fUnlockedOnly a locked component answers false too.
    bool IsShadowable(bool fUnlockedOnly) const { return Has(kShadowable) && !(fUnlockedOnly && IsLocked()); }
    bool IsVignetteable(bool fUnlockedOnly) const
    {
        return Has(kVignetteable) && !(fUnlockedOnly && IsLocked());
    }
    bool IsLocked() const { return Has(kLocked); }
    bool IsClipToParent() const { return Has(kClipToParent); }
    bool CanChangeLockState() const { return !Has(kLockStateFixed); }

    void SetSelectable(bool on) { Set(kSelectable, on); }
    void SetMovable(bool on) { Set(kMovable, on); }
    void SetResizable(bool on) { Set(kResizable, on); }
    void SetRotatable(bool on) { Set(kRotatable, on); }
    void SetDeletable(bool on) { Set(kDeletable, on); }
    void SetEditable(bool on) { Set(kEditable, on); }
    void SetShadowable(bool on) { Set(kShadowable, on); }
    void SetVignetteable(bool on) { Set(kVignetteable, on); }
    void SetLocked(bool on) { Set(kLocked, on); }
    void SetClipToParent(bool on) { Set(kClipToParent, on); }
    void SetCanChangeLockState(bool on) { Set(kLockStateFixed, !on); }

    friend bool operator==(const RComponentAttributes&, const RComponentAttributes&) = default;

private:
    friend RArchive& operator<<(RArchive& archive, const RComponentAttributes& attributes);
    friend RArchive& operator>>(RArchive& archive, RComponentAttributes& attributes);

    enum : std::uint32_t
    {
        kSelectable = 1u << 0,
        kMovable = 1u << 1,
        kResizable = 1u << 2,
        kRotatable = 1u << 3,
        kDeletable = 1u << 4,
        kEditable = 1u << 5,
        kShadowable = 1u << 6,
        kVignetteable = 1u << 7,
        kLocked = 1u << 8,
        kClipToParent = 1u << 9,
        // Kept inverted, so that components stored before it read as changeable.
        kLockStateFixed = 1u << 10,
        kKnownFlags = (1u << 11) - 1,
    };

    bool Has(std::uint32_t flag) const { return (m_Flags & flag) != 0; }
    void Set(std::uint32_t flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag); }

    std::uint32_t m_Flags = kKnownFlags & ~(kLocked | kClipToParent | kLockStateFixed);
    std::uint32_t m_UniqueId = 0;
};

// The flags and the unique id; unknown flag bits read as kDataFormatInvalid.
RArchive& operator<<(RArchive& archive, const RComponentAttributes& attributes);
RArchive& operator>>(RArchive& archive, RComponentAttributes& attributes);
