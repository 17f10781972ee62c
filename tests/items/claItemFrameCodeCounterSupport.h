#pragma once

#include "build/BuildTestSupport.h"
#include "build/claCreateWebsite.h"
#include "model/claProject.h"
#include "pages/ExportRecorders.h"
#include "pages/claPageItem.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <climits>
#include <gtest/gtest.h>

// One page of a website build, site/index.htm, into which the frame, code and counter tests
// export their items.
class FccExportFixture : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override { LoadEnglish(); }

    template <typename T>
    std::shared_ptr<T> NewItem(int width, int height)
    {
        auto item = claPageItem::New<T>(&mProject, std::make_shared<claDynamicVariables>());
        item->Bag().SetValue(QStringLiteral("Width"), width);
        item->Bag().SetValue(QStringLiteral("Height"), height);
        return item;
    }
    // The item's block as the page body holds it.
    QString Export(claPageItem& item)
    {
        mFile.Body.clear();
        item.CallExport(mFile, mBuild, 0, 0);
        return mFile.Body;
    }
    // The rule set handed to the store under prefix, the last one when there are several.
    QString RuleOf(const QString& prefix) const
    {
        QString rule;
        for (const auto& [registered, css] : mStore->Rules)
            if (registered == prefix)
                rule = css;
        return rule;
    }
    QString Site(const QString& path) const { return mFolder.filePath(QStringLiteral("site/") + path); }

};

// An item drawn onto white at the given content rectangle and zoom, as the page area draws it.
template <typename T>
QImage FccDrawn(T& item, const QSize& canvas, const QRect& content, double zoom)
{
    QImage image(canvas, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    item.CallUpdate(g, content.x(), content.y(), content.width(), content.height(), zoom);
    g.end();
    return image;
}

// Blue at 105/255 over white: what the translucent item box shows where no icon is.
inline bool FccIsWashOverWhite(const QColor& colour)
{
    return qAbs(colour.red() - 150) <= 1 && qAbs(colour.green() - 150) <= 1 && colour.blue() == 255;
}

// How many pixels inside area are not the translucent box over white (the icon's pixels).
inline int FccNonWashPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += FccIsWashOverWhite(image.pixelColor(x, y)) ? 0 : 1;
    return count;
}

// The colour of digit d in the test strips: ten hues far apart.
inline QColor FccDigitColour(int d)
{
    return QColor::fromHsv(d * 36, 255, 220);
}

// A digit strip of ten flat-coloured cells of cellWidth pixels and spare white columns.
inline QImage FccTestStrip(int cellWidth = 12, int spare = 3, int height = 16)
{
    QImage strip(cellWidth * 10 + spare, height, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter g(&strip);
    for (int d = 0; d < 10; ++d)
        g.fillRect(d * cellWidth, 0, cellWidth, height, FccDigitColour(d));
    return strip;
}

// The digit whose colour is nearest to colour.
inline int FccNearestDigit(const QColor& colour)
{
    int best = 0;
    int bestDistance = INT_MAX;
    for (int d = 0; d < 10; ++d) {
        const QColor c = FccDigitColour(d);
        const int distance = qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) + qAbs(c.blue() - colour.blue());
        if (distance < bestDistance) {
            best = d;
            bestDistance = distance;
        }
    }
    return best;
}

// The digits a counter picture shows, read at the middle of each cell.
inline QString FccDigitsShown(const QImage& picture, int cellWidth, int places)
{
    QString digits;
    for (int i = 0; i < places; ++i)
        digits += QString::number(FccNearestDigit(picture.pixelColor(i * cellWidth + cellWidth / 2, picture.height() / 2)));
    return digits;
}

// The encoded bytes of a picture in format ("PNG", "JPEG", "GIF").
inline QByteArray FccEncoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, format == QByteArray("JPEG") ? 100 : -1);
    return bytes;
}
