// An archive over another archive (a file, a memory stream, a temporary
// file): what readers and writers of the system's formats are handed, so the
// same code reads a file, a resource in memory or part of a larger stream.
#pragma once

#include "framework/storage/RArchive.h"

class RStorage : public RArchive
{
public:
    // The stream is not owned and must outlive the storage.
    explicit RStorage(RArchive& stream) : m_pStream(&stream) {}

    void Read(std::uint32_t count, void* buffer) override { m_pStream->Read(count, buffer); }
    void Write(std::uint32_t count, const void* buffer) override { m_pStream->Write(count, buffer); }
    std::uint32_t GetPosition() const override { return m_pStream->GetPosition(); }
    void SeekAbsolute(std::uint32_t position) override { m_pStream->SeekAbsolute(position); }
    void SeekRelative(std::int32_t offset) override { m_pStream->SeekRelative(offset); }
    std::uint32_t GetSize() const override { return m_pStream->GetSize(); }

    RArchive& GetStream() const { return *m_pStream; }

protected:
    // For storages that find their stream only once their own members exist.
    RStorage() = default;
    void SetStream(RArchive& stream) { m_pStream = &stream; }

private:
    RArchive* m_pStream = nullptr;
};
