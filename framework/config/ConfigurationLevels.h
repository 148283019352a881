// The configuration levels: the user and system roots, the product's user
// level and the product family's level. Each names the key it adds
// (kLevelKey); TConfiguration<level> opens it under the level beneath.
#pragma once

#include "framework/config/RTopLevelConfiguration.h"
#include "framework_templates/TConfiguration.h"

// The maker's key under the current user.
class RUserConfiguration : public RTopLevelConfiguration
{
public:
    static constexpr const char* kLevelKey = "Software\\Kettleridge Software";

    const RMBCString& GetKeyName() const override;
    HKEY GetKey() const override { return HKEY_CURRENT_USER; }

protected:
    RUserConfiguration() = default;
};

// The maker's key for the machine.
class RSystemConfiguration : public RTopLevelConfiguration
{
public:
    static constexpr const char* kLevelKey = "Software\\Kettleridge Software";

    const RMBCString& GetKeyName() const override;
    HKEY GetKey() const override { return HKEY_LOCAL_MACHINE; }

protected:
    RSystemConfiguration() = default;
};

// The product's key under the maker's user key.
class RCorvaneUserConfiguration : public TConfiguration<RUserConfiguration>
{
public:
    static constexpr const char* kLevelKey = "Corvane";

protected:
    RCorvaneUserConfiguration() = default;
};

// The product family's key under the maker's system key.
class RInkhavenFamilyConfiguration : public TConfiguration<RSystemConfiguration>
{
public:
    static constexpr const char* kLevelKey = "The Inkhaven Family";

protected:
    RInkhavenFamilyConfiguration() = default;
};
