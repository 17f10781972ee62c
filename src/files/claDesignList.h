#pragma once

#include "platform/OneBasedList.h"

#include <QImage>
#include <QString>
#include <cstdint>

// The entries of the design chooser and what the pointer does to them, without drawing: one
// entry per design or project file (its file, information text and preview picture, appended
// together and never removed), the selected entry, the entry under the pointer and the scroll
// offset. Entries sit one under the other at a fixed pitch: a 10-pixel gap, then the band.
class claDesignList
{
public:
    // The band's height is half that of the band picture (normal and lit look stacked).
    claDesignList();
    explicit claDesignList(double bandHeight);

    OneBasedList<QString> File;
    OneBasedList<QString> Info;
    OneBasedList<QImage> PreviewPicture;
    // 1-based; 0 or an index beyond the entries names no entry.
    int32_t Selection = 1;
    int32_t MouseOver = 0;
    int32_t ScrollY = 0;

    int Count() const { return File.Count(); }
    double BandHeight() const { return mBandHeight; }
    // The height one entry takes: the gap and the band.
    double Pitch() const { return mBandHeight + Gap; }

    // Reads the header and information block of a design or project file and appends it.
    // Files of a newer format are left out; a file that cannot be read or is damaged is left
    // out and named in the protocol. Answers whether the file was listed.
    bool LoadDesign(const QString& file);
    // Reads the information text and preview of a design or project file; false, and nothing
    // read, for a file of a newer format or one that cannot be read (named in the protocol).
    static bool ReadStart(const QString& file, QString& info, QImage& preview);

    // The entry shown at y of the visible list: 0 above the first, the last below the last.
    int32_t EntryAt(int32_t y) const;
    void MouseMove(int32_t y) { MouseOver = EntryAt(y); }
    void MouseExit() { MouseOver = 0; }
    // A click selects the entry last found under the pointer.
    void MouseUp() { Selection = MouseOver; }
    bool IsLit(int32_t i) const { return i == Selection || i == MouseOver; }

    bool HasSelection() const { return Selection >= 1 && Selection <= Count(); }
    // The selected entry's file; "" while the selection names no entry.
    QString GetSelectedFile() const;
    // The largest useful scroll offset for a list of that visible height.
    int32_t MaxScroll(int32_t visibleHeight) const;

    // The name an entry shows: the file's name up to its first ".".
    static QString DisplayName(const QString& file);
    // Whether a file of that name is a design or project file.
    static bool IsDesignFile(const QString& fileName);
    // The preview of a file that carries none.
    static QImage DefaultPreview();

    static constexpr int Gap = 10;

private:
    void Append(const QString& file, const QString& info, const QImage& preview);

    double mBandHeight;
};
