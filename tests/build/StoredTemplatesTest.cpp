#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(StoredTemplates, TransparentPixelIsOneClearPixel)
{
    const QImage pixel(QStringLiteral(":/templates/transparentpixel.gif"));
    ASSERT_FALSE(pixel.isNull());
    EXPECT_EQ(pixel.size(), QSize(1, 1));
    EXPECT_EQ(qAlpha(pixel.pixel(0, 0)), 0);
}

TEST(StoredTemplates, ScriptsArePresent)
{
    for (const char* name : {"internet_explorer_6_fix.js", "analytics.txt"}) {
        QFile file(QStringLiteral(":/templates/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(file.size(), 100) << name;
    }
}
