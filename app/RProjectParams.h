// Which project to make, or which project a file holds: the project type,
// orientation, paper size and a full copy of the type's project-info record.
// Its one byte form is stored in project files, custom label files, scripts
// and every record of the project-info data file.
#pragma once

#include "app/RProjInfo.h"

class RArchive;

class RProjectParams
{
public:
    // Paper size codes; 6 is valid too and scales by (1, 1).
    enum EPaperSize : std::int32_t
    {
        kLetter = 0,
        kLegal = 1,
        kA4 = 2,
        kB5 = 3,
        kTabloid = 4,
        kA3 = 5,
    };

    // Type 0, tall, Letter, and the table's record of type 0: the first use
    // loads the project-info table.
    RProjectParams();
    RProjectParams(EProjType type, std::int32_t orientation, std::int32_t paperSize, const RProjInfo& record);
    RProjectParams(const RProjectParams&) = default;
    RProjectParams& operator=(const RProjectParams&) = default;
    virtual ~RProjectParams() = default;

    // Reads the byte form into this object. It checks nothing: callers that
    // take outside input call IsValid. A short or damaged form throws the
    // archive's failure code and leaves the object as it was.
    void Read(RArchive& archive);
    // Writes the byte form; field 12 carries the working copy (field 50) and
    // field 16 the running program's version. A chunk storage's current chunk
    // gets minimum data version 3 and current data version 12.
    void Write(RArchive& archive) const;

    // Type equal to the record's, 0 <= type < 255, orientation 0 or 1, paper
    // below 7, and the record valid.
    bool IsValid() const;

    EProjType GetProjectType() const { return m_ProjectType; }
    std::int32_t GetOrientation() const { return m_Orientation; }
    std::int32_t GetPaperSize() const { return m_PaperSize; }
    const RProjInfo& GetProjInfo() const { return m_ProjInfo; }
    RProjInfo& GetProjInfo() { return m_ProjInfo; }

    void SetProjectType(EProjType type) { m_ProjectType = type; }
    void SetOrientation(std::int32_t orientation) { m_Orientation = orientation; }
    void SetPaperSize(std::int32_t paperSize) { m_PaperSize = paperSize; }
    void SetProjInfo(const RProjInfo& record) { m_ProjInfo = record; }

private:
    EProjType m_ProjectType = 0;
    std::int32_t m_Orientation = 0;
    std::int32_t m_PaperSize = 0;
    RProjInfo m_ProjInfo;
};
