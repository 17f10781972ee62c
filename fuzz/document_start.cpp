// The start of a project or design file: header text, format version and information block.
#include "FuzzSupport.h"

#include "services/App.h"
#include "files/claDocumentHeader.h"
#include "media/claGraphicsLibrary.h"

#include <QImage>

namespace {

// Reads as the opener does; a version it would not open answers empty bytes. The rest is
// written back as a save writes it.
QByteArray Resaved(QByteArray bytes)
{
    BinaryStream in(&bytes);
    if (claDocumentHeader::ReaderFor(claDocumentHeader::Read(in)) != claDocumentHeader::Reader::OpenJob)
        return {};
    QString information;
    QImage preview;
    App::LoadInfo(in, information, preview);
    QByteArray saved;
    BinaryStream out(&saved);
    claDocumentHeader::Write(out);
    const QByteArray picture = App::GraphicsLibrary().PictureToBin(preview, QStringLiteral("png"));
    out.WriteInt32(static_cast<int32_t>(picture.size()));
    out.WriteBytes(picture);
    out.WritePString(information);
    return saved;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray saved;
    if (Accepted([&] { saved = Resaved(FuzzInput(data, size)); }) && !saved.isEmpty())
        RequireSame(saved, Resaved(saved), "document start");
    return 0;
}
