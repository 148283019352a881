// A way of reading and writing a document to a file, and the collection
// that picks one by the file's type. The native format is the chunk file
// the document writes itself into.
#pragma once

#include "framework/fileformats/RFileType.h"

#include <memory>
#include <vector>

class RStandaloneDocument;

class RFileFormat
{
public:
    explicit RFileFormat(const RFileType& type) : m_Type(type) {}
    virtual ~RFileFormat() = default;

    const RFileType& GetFileType() const { return m_Type; }
    virtual bool CanRead() const { return true; }
    virtual bool CanWrite() const { return true; }
    // Failures throw the storage's error codes; a document read fails
    // whole, leaving the document as it was.
    virtual void Read(RStandaloneDocument& document, const RMBCString& path) = 0;
    virtual void Write(const RStandaloneDocument& document, const RMBCString& path) = 0;

private:
    RFileType m_Type;
};

// The program's own chunk file.
class RNativeFileFormat : public RFileFormat
{
public:
    using RFileFormat::RFileFormat;
    void Read(RStandaloneDocument& document, const RMBCString& path) override;
    void Write(const RStandaloneDocument& document, const RMBCString& path) override;
};

class RFileFormatCollection
{
public:
    void Add(std::unique_ptr<RFileFormat> format) { m_Formats.push_back(std::move(format)); }
    const std::vector<std::unique_ptr<RFileFormat>>& GetFormats() const { return m_Formats; }
    // The first format for the path's type that can read, or write; null
    // when none.
    RFileFormat* FindReader(const RMBCString& path) const;
    RFileFormat* FindWriter(const RMBCString& path) const;
    RFileTypeCollection GetFileTypes() const;

private:
    std::vector<std::unique_ptr<RFileFormat>> m_Formats;
};
