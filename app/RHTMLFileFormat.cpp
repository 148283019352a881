/*
 * Offers web page export as a file format whose description and extensions come from string
 * resources.
 */
#include "app/RHTMLFileFormat.h"

#include "app/RCorvaneDocument.h"
#include "framework/application/RCursor.h"
#include "framework/core/StringSource.h"

RHTMLFileFormat::RHTMLFileFormat(RCorvaneDocument* document)
    : RFileFormat(RFileType(LoadFrameworkString(kDescriptionStringId), RFileType::SplitExtensions(LoadFrameworkString(kExtensionsStringId)))),
      m_pDocument(document)
{
}

void RHTMLFileFormat::Read(RStandaloneDocument&, const RMBCString&)
{
    ThrowException(kUnknownFormat);
}

void RHTMLFileFormat::Write(const RStandaloneDocument&, const RMBCString& path)
{
    const RWaitCursor wait;
    // The document argument is ignored: the one given at construction is written, so it must not
    // be null.
    m_pDocument->WriteHTML(path);
}
