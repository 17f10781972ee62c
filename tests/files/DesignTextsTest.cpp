/*
 * Runs one check once per language: the parameter is loaded as the language, then each listed key
 * must give a text and the link text must be an https address.
 */
#include "services/App.h"
#include "services/Multilingual.h"
#include "support/Languages.h"

#include <gtest/gtest.h>

namespace {

const char* const kDesignKeys[] = {
    "DesignsTitle", "ButtonMoreDesigns", "DesignsLoadMoreDesigns", "DesignsShowAtStartup",
    "DesignsMoreDesignsLink", "DesignExportTitle", "DesignExportMessage", "DocumentExportDesignName",
    "DocumentUndoDesign", "DesignExportInformationTooLong",
};

class DesignTexts : public testing::TestWithParam<const char*>
{
protected:
    // The loaded language outlives the test, so the default one is put back for whatever runs
    // next.
    void TearDown() override { LoadLanguage(); }
};

} // namespace

TEST_P(DesignTexts, EveryTextOfTheDesignWindowsIsTranslated)
{
    LoadLanguage(GetParam());
    for (const char* key : kDesignKeys)
        EXPECT_FALSE(Multilingual::GetString(key, "x").isEmpty()) << key;
    EXPECT_TRUE(Multilingual::GetString("DesignsMoreDesignsLink").startsWith("https://"));
}

// The parameter becomes the end of the test's name, so a failure reads German instead of a bare
// index.
INSTANTIATE_TEST_SUITE_P(Languages, DesignTexts, testing::Values("English", "German"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
