// A component server for the tests: one type, "TestSwatch", a square of one
// colour that answers interface 2. Built twice: once for the program's API
// version and once for another, which the program must skip.
#include "framework/components/RComponentServer.h"
#include "framework/components/interfaces/RColorInterface.h"
#include "framework/graphics/RColor.h"
#include "framework/storage/RArchive.h"
#include "framework/surfaces/RDrawingSurface.h"

#ifndef TEST_SERVER_API_VERSION
// Stands when the build gives no version; the second build defines its own.
#define TEST_SERVER_API_VERSION kComponentServerApiVersion
#endif
#ifndef TEST_SERVER_TYPE
// A name of its own for each build lets a test tell which server was loaded.
#define TEST_SERVER_TYPE "TestSwatch"
#endif

namespace
{
// Its whole state is one colour, and its archive form is one 32-bit number.
class RSwatch : public RComponentImplementation
{
public:
    void Read(RArchive& data) override
    {
        std::uint32_t value = 0;
        data >> value;
        // Colours use 24 bits: 0xFFFFFF passes and 0x1000000 throws. The check comes before the
        // assignment, so a refused value leaves the old colour.
        if (value > 0xFFFFFF)
            ThrowException(kDataFormatInvalid);
        m_Color = RSolidColor(COLORREF(value));
    }
    void Write(RArchive& data) const override { data << std::uint32_t(m_Color.GetValue()); }
    void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& /*clip*/,
                const RRealSize& size) const override
    {
        surface.SetFillColor(RColor(m_Color));
        surface.FillRectangle(RRealRect(size), transform);
    }
    // Each call makes a new object that refers back to this swatch. The caller owns it and must
    // let it go before the swatch is destroyed.
    std::unique_ptr<RInterface> GetInterface(YInterfaceId id, RComponentDocument& /*owner*/) override
    {
        if (id != kColorInterfaceId)
            return nullptr;
        return std::make_unique<Color>(*this);
    }
    std::unique_ptr<RComponentImplementation> Clone() const override
    {
        // The copy has its own colour; interface objects handed out earlier go on changing the
        // original.
        return std::make_unique<RSwatch>(*this);
    }

private:
    class Color : public RColorInterface
    {
    public:
        explicit Color(RSwatch& swatch) : m_Swatch(swatch) {}
        RSolidColor GetColor() const override { return m_Swatch.m_Color; }
        void SetColor(const RSolidColor& color) override { m_Swatch.m_Color = color; }

    private:
        RSwatch& m_Swatch;
    };

    RSolidColor m_Color = RSolidColor(0, 0, 255);
};

class RTestServer : public RComponentServer
{
public:
    std::vector<RMBCString> GetComponentTypes() const override { return {TEST_SERVER_TYPE}; }
    std::unique_ptr<RComponentImplementation> CreateImplementation(const RMBCString& type) override
    {
        // An unknown type name gives null, not an exception.
        return type == TEST_SERVER_TYPE ? std::make_unique<RSwatch>() : nullptr;
    }
};

RComponentServer* CreateServer()
{
    return new RTestServer;
}

// The version stands beside the creator, so it can be read before any server object is made.
const RComponentServerRegistration kRegistration{TEST_SERVER_API_VERSION, &CreateServer};
} // namespace

// C linkage keeps the name unmangled, so it can be looked up in the module. The result points to a
// static object and holds only while the module is loaded.
extern "C" DESIGNER_COMPONENT_SERVER_EXPORT const RComponentServerRegistration* ComponentServerRegistration()
{
    return &kRegistration;
}
