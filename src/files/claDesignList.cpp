/*
 * Reads the start of design and project files into a list of entries and maps pointer and scroll
 * positions onto them. LoadDesign lets ReadStart check the version and fetch text and preview, and
 * appends only when that worked. The three lists share one 1-based index, which Selection and
 * MouseOver also use, with 0 for no entry.
 */
#include "files/claDesignList.h"

#include "files/claDocumentHeader.h"
#include "files/claShippedDesigns.h"
#include "media/claGraphicsLibrary.h"
#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "platform/NumberUtils.h"
#include "services/App.h"
#include "services/FileType.h"
#include "services/MainTypes.h"
#include "services/Pictures.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

double BandHeightOfPicture()
{
    const ResourceFile::Picture middle = picDesignsMiddle();
    return middle ? middle->height() / 2.0 : 0.0;
}

} // namespace

claDesignList::claDesignList()
    : claDesignList(BandHeightOfPicture())
{
}

claDesignList::claDesignList(double bandHeight)
    : mBandHeight(bandHeight)
{
}

bool claDesignList::LoadDesign(const QString& file)
{
    QString info;
    QImage preview;
    if (!ReadStart(file, info, preview))
        return false;
    Append(file, claShippedDesigns::ShownInformation(file, info), preview.isNull() ? DefaultPreview() : preview);
    return true;
}

bool claDesignList::ReadStart(const QString& file, QString& info, QImage& preview)
{
    QFile in(file);
    // A named pipe or a device would block the chooser or never end.
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly)) {
        App::AddToProtocol(QFileInfo(file).fileName() + QStringLiteral(": ") + in.errorString());
        return false;
    }
    try {
        BinaryStream stream(&in);
        // Reading the version also moves the stream on to the information block, so this has to
        // come before LoadInfo.
        if (claDocumentHeader::ReaderFor(claDocumentHeader::Read(stream)) == claDocumentHeader::Reader::Newer)
            return false;
        App::LoadInfo(stream, info, preview);
    } catch (const LoadError& error) {
        App::AddToProtocol(QFileInfo(file).fileName() + QStringLiteral(": ") + error.Message());
        return false;
    }
    return true;
}

void claDesignList::Append(const QString& file, const QString& info, const QImage& preview)
{
    File.Append(file);
    Info.Append(info);
    PreviewPicture.Append(preview);
    // A click with no entry under the pointer leaves 0 here; the next file to arrive then selects
    // the first entry.
    if (Selection == 0)
        Selection = 1;
}

int32_t claDesignList::EntryAt(int32_t y) const
{
    if (Pitch() <= 0)
        return 0;
    // With a pitch of 50 and no scrolling, y = 0 gives entry 0, 1 to 50 give entry 1 and 51 gives
    // entry 2, so the gap above a band belongs to that band's entry.
    const int32_t entry = DoubleToInt32(std::ceil((y + ScrollY) / Pitch()));
    return std::clamp(entry, 0, Count());
}

QString claDesignList::GetSelectedFile() const
{
    return HasSelection() ? File(Selection) : QString();
}

int32_t claDesignList::MaxScroll(int32_t visibleHeight) const
{
    // Three entries at a pitch of 50 in a view of 100 give 150 + 10 - 100 = 60; a list that fits
    // gives 0.
    return std::max(0, DoubleToInt32(Count() * Pitch()) + Gap - visibleHeight);
}

QString claDesignList::DisplayName(const QString& file)
{
    return QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
}

bool claDesignList::IsDesignFile(const QString& fileName)
{
    return FileType::IsOfType(fileName, MainTypes::Design().Name())
           || FileType::IsOfType(fileName, MainTypes::Project().Name());
}

QImage claDesignList::DefaultPreview()
{
    static const QImage preview = [] {
        const ResourceFile::Picture picture = picDefaultDesign();
        return picture ? App::GraphicsLibrary().GetPictureWidthMask(*picture) : QImage();
    }();
    return preview;
}
