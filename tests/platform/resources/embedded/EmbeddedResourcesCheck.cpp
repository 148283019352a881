// Built with the program's own resources packed in at build time
// (designer_embed_resources), as the programs are: the strings needed before
// any resource library is loaded answer from the program module.
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string String(UINT id)
{
    char buffer[512];
    const int length = LoadString(AfxGetInstanceHandle(), id, buffer, sizeof buffer);
    return std::string(buffer, length);
}

TEST(EmbeddedResources, ProgramStringsAreCompiledIn)
{
    EXPECT_EQ(String(7821), "Resource.dll");
    EXPECT_NE(String(10345).find("reinstall"), std::string::npos);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}
} // namespace
