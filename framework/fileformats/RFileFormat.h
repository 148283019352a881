// A way of reading and writing a document to a file, and the collection
// that picks one for a file. The native format is the chunk file the
// document writes itself into.
#pragma once

#include "framework/documents/RDocument.h"
#include "framework/fileformats/RFileType.h"

#include <memory>
#include <vector>

class RBitmapImage;
class RChunkStorage;
class RStandaloneDocument;

class RFileFormat
{
public:
    explicit RFileFormat(const RFileType& type) : m_Type(type) {}
    virtual ~RFileFormat() = default;

    // The type a document is saved as in this format.
    const RFileType& GetFileType() const { return m_Type; }
    // The types the open dialog lists for this format.
    virtual void GetLoadFileTypes(RFileTypeCollection& collection) const { collection.Merge(m_Type); }
    virtual bool CanRead() const { return true; }
    virtual bool CanWrite() const { return true; }
    // Whether this format reads the file; by its name unless a format
    // looks inside. Never throws.
    virtual bool CheckFile(const RMBCString& path) const { return m_Type.MatchesPath(path); }
    // Failures throw the storage's error codes; a document read fails
    // whole, leaving the document as it was.
    virtual void Read(RStandaloneDocument& document, const RMBCString& path) = 0;
    virtual void Write(const RStandaloneDocument& document, const RMBCString& path) = 0;
    // The small picture the file keeps of itself; null when it keeps none
    // or cannot be read. Never throws.
    virtual std::unique_ptr<RBitmapImage> GetThumbnail(const RMBCString& path) const;

private:
    RFileType m_Type;
};

// The program's own chunk file.
class RNativeFileFormat : public RFileFormat
{
public:
    using RFileFormat::RFileFormat;

    // A file that opens as a chunk storage.
    bool CheckFile(const RMBCString& path) const override;
    void Read(RStandaloneDocument& document, const RMBCString& path) override;
    void Write(const RStandaloneDocument& document, const RMBCString& path) override;
    // Creates the file and writes the document for reason.
    virtual void Write(const RStandaloneDocument& document, const RMBCString& path, EWriteReason reason);
    // Reads an open storage into the document.
    void Read(RStandaloneDocument& document, RChunkStorage& storage, EReadReason reason);

protected:
    // What goes into and comes out of the storage: the document by default.
    virtual void WriteData(const RStandaloneDocument& document, RChunkStorage& storage, EWriteReason reason);
    virtual void ReadData(RStandaloneDocument& document, RChunkStorage& storage, EReadReason reason);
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
    // The first format that can read and whose CheckFile takes the file.
    RFileFormat* FindFormatForFile(const RMBCString& path) const;
    // Every format's load types, without repeats.
    RFileTypeCollection GetFileTypes() const;

private:
    std::vector<std::unique_ptr<RFileFormat>> m_Formats;
};
