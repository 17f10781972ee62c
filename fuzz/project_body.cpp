// The project body as a file holds it after the header: information block, settings, pages,
// templates, font templates and media library.
#include "FuzzSupport.h"

#include "model/claProject.h"

namespace {

// Reads as the file opener does: the information block is skipped here (it has a target of
// its own), the rest goes into a new project.
QByteArray Resaved(QByteArray bytes)
{
    BinaryStream stream(&bytes);
    stream.ReadBytes(stream.ReadInt32());
    claProject project;
    project.Information = stream.ReadPString();
    project.Load(stream);
    return SavedBytes(project);
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray saved;
    if (Accepted([&] { saved = Resaved(FuzzInput(data, size)); }))
        RequireSame(saved, Resaved(saved), "project body");
    return 0;
}
