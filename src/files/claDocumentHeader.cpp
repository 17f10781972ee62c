/*
 * Writes and reads the text and version number that open a document file, and picks the reader
 * from the number alone.
 */
#include "files/claDocumentHeader.h"

#include "services/App.h"
#include "platform/BinaryStream.h"

QString claDocumentHeader::HeaderText()
{
    return QStringLiteral("Pavlune Version ") + App::LongVersion() + QStringLiteral(" Document");
}

void claDocumentHeader::Write(BinaryStream& stream)
{
    stream.WritePString(HeaderText());
    stream.WriteInt32(FormatVersion);
}

int32_t claDocumentHeader::Read(BinaryStream& stream)
{
    // The text is dropped, but reading it brings the stream to the version behind it.
    stream.ReadPString();
    return stream.ReadInt32();
}

claDocumentHeader::Reader claDocumentHeader::ReaderFor(int32_t version)
{
    if (version > FormatVersion)
        return Reader::Newer;
    return version >= 2 ? Reader::OpenJob : Reader::OldImport;
}

