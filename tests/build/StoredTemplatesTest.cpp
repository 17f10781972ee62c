/*
 * Checks that two templates built in as Qt resources can be opened and exceed 100 bytes.
 */
#include <QFile>
#include <gtest/gtest.h>

TEST(StoredTemplates, ScriptsArePresent)
{
    for (const char* name : {"internet_explorer_6_fix.js", "analytics.txt"}) {
        QFile file(QStringLiteral(":/templates/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(file.size(), 100) << name;
    }
}
