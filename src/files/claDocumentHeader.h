#pragma once

#include <QString>
#include <cstdint>

class BinaryStream;

// The start of every project and design file: a header text that readers ignore, then the
// format version, which alone decides how the rest of the file is read. The project body
// follows (claProject::Save); App::LoadInfo reads its opening information block.
class claDocumentHeader
{
public:
    // The version written; 2 is still read as it is, 1 and below are the old document format.
    static constexpr int32_t FormatVersion = 3;

    enum class Reader {
        Newer,      // written by a later program: refused
        OpenJob,    // the current body format
        OldImport,  // the old document format (every version below 2, negatives included)
    };

    // "Pavlune Version " + the program's long version + " Document".
    static QString HeaderText();
    static void Write(BinaryStream& stream);
    // Reads the header text (any text is accepted) and answers the format version.
    static int32_t Read(BinaryStream& stream);
    static Reader ReaderFor(int32_t version);
    // Files of version 2 and below were written before fonts had their enable switches.
    static bool NeedsOldFontHack(int32_t version) { return version <= 2; }
};
