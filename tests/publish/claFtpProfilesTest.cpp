/*
 * Checks how FTP logins are kept in four parallel lists of the preferences, where the same
 * position in each list belongs to one login. The tests fill the lists through the fixture, call
 * Choose or Store, and read the lists back. Choose takes a row counted from 0, while the lists are
 * read from 1. The last part checks the byte limit of a single field.
 */
#include "publish/claFtpProfiles.h"
#include "services/claPreferences.h"
#include "support/InMemorySecretStore.h"

#include <gtest/gtest.h>

namespace {

class FtpProfilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the passwords are assigned: without a secret store no password is remembered,
        // as a later test shows.
        mPreferences.SetSecretStore(std::make_shared<InMemorySecretStore>());
        mPreferences.FtpServer = {"one.example", "two.example"};
        mPreferences.FtpUser = {"anna", "bert"};
        // Bert's empty password is what makes Choose(1) report RememberPassword as false.
        mPreferences.FtpPassword = {"pw-anna", ""};
        mPreferences.FtpWorkingDirectoryPath = {"/web/", "/"};
    }

    static claFtpProfiles::Login Login(const QString& user, const QString& password, bool remember,
                                       const QString& folder = QStringLiteral("/"))
    {
        return {user, password, remember, folder};
    }

    claPreferences mPreferences{QString()};
    // Built from mPreferences, so it has to stay declared after it.
    claFtpProfiles mProfiles{mPreferences};
};

TEST_F(FtpProfilesTest, ChoosingARowFillsItsLogin)
{
    const auto first = mProfiles.Choose(0);
    EXPECT_EQ(first.User, "anna");
    EXPECT_EQ(first.Password, "pw-anna");
    EXPECT_TRUE(first.RememberPassword);
    EXPECT_EQ(first.Folder, "/web/");
    EXPECT_FALSE(mProfiles.Choose(1).RememberPassword);
    // Row -1 stands for no row and gives an empty login instead of failing.
    const auto typed = mProfiles.Choose(-1);
    EXPECT_TRUE(typed.User.isEmpty() && typed.Password.isEmpty() && typed.Folder.isEmpty());
    EXPECT_FALSE(typed.RememberPassword);
}

TEST_F(FtpProfilesTest, StoringPutsTheLoginFirstAndReplacesTheSameServerInAnyCase)
{
    // Matches "two.example" in the second place despite the case: the old entry goes, the new
    // spelling comes first and anna's row moves to second, in all four lists alike.
    mProfiles.Store("TWO.example", Login("carl", "pw-carl", true, "/site/"));
    EXPECT_EQ(mPreferences.FtpServer.Items(), QStringList({"TWO.example", "one.example"}));
    EXPECT_EQ(mPreferences.FtpUser.Items(), QStringList({"carl", "anna"}));
    EXPECT_EQ(mPreferences.FtpPassword.Items(), QStringList({"pw-carl", "pw-anna"}));
    EXPECT_EQ(mPreferences.FtpWorkingDirectoryPath.Items(), QStringList({"/site/", "/web/"}));
}

TEST_F(FtpProfilesTest, APasswordNotToBeRememberedIsStoredEmpty)
{
    mProfiles.Store("one.example", Login("anna", "pw-anna", false));
    EXPECT_EQ(mPreferences.FtpPassword(1), "");
}

TEST_F(FtpProfilesTest, WithoutASecretStoreNoPasswordIsRemembered)
{
    claPreferences plain{QString()};
    claFtpProfiles profiles(plain);
    EXPECT_FALSE(profiles.CanRememberPasswords());
    profiles.Store("one.example", Login("anna", "pw-anna", true));
    EXPECT_EQ(plain.FtpPassword(1), "");
}

TEST_F(FtpProfilesTest, AnEmptyServerStoresNothingButKeepsTenAtMost)
{
    // Two servers plus s3 to s12 make twelve. The other lists are padded to the same length so
    // that rows still belong together.
    for (int i = 3; i <= 12; ++i)
        mPreferences.FtpServer.Append(QStringLiteral("s%1.example").arg(i));
    for (auto* list : {&mPreferences.FtpUser, &mPreferences.FtpPassword, &mPreferences.FtpWorkingDirectoryPath})
        while (list->Count() < mPreferences.FtpServer.Count())
            list->Append(QString());
    // Nothing is added, but the lists are cut to ten: one, two and s3 to s10. The next Store puts
    // new.example first and pushes out s10, which leaves s9 in tenth place.
    mProfiles.Store("", Login("x", "y", true));
    EXPECT_EQ(mPreferences.FtpServer.Count(), claFtpProfiles::MaxProfiles);
    EXPECT_EQ(mPreferences.FtpServer(1), "one.example");
    mProfiles.Store("new.example", Login("x", "", false));
    EXPECT_EQ(mPreferences.FtpServer.Count(), claFtpProfiles::MaxProfiles);
    EXPECT_EQ(mPreferences.FtpServer(1), "new.example");
    EXPECT_EQ(mPreferences.FtpServer(10), "s9.example");
    EXPECT_EQ(mPreferences.FtpUser.Count(), claFtpProfiles::MaxProfiles);
}

struct LimitCase
{
    const char* name;
    QString text;
    // Counted in UTF-16 units as QString::size does, so an emoji counts as two.
    int expectedCharacters;
};

class FieldLimit : public testing::TestWithParam<LimitCase>
{
};

TEST_P(FieldLimit, CutsAtWholeCharactersWithin255Bytes)
{
    const QString limited = claFtpProfiles::Limited(GetParam().text);
    EXPECT_EQ(limited.size(), GetParam().expectedCharacters);
    EXPECT_LE(limited.toUtf8().size(), claFtpProfiles::MaxFieldBytes);
    EXPECT_TRUE(GetParam().text.startsWith(limited));
    // A high surrogate at the end would mean that the cut split a pair. In the last case 254
    // letters and a four-byte emoji make 258 bytes, so the emoji is dropped whole.
    EXPECT_FALSE(limited.isEmpty() || limited.back().isHighSurrogate());
}

INSTANTIATE_TEST_SUITE_P(Texts, FieldLimit,
                         testing::Values(LimitCase{"Ascii", QString(300, 'a'), 255},
                                         LimitCase{"Short", QStringLiteral("host"), 4},
                                         // "ä" is two bytes: 127 fit, the 128th would make 256.
                                         LimitCase{"TwoByte", QString(200, QChar(0xe4)), 127},
                                         // Each emoji is a surrogate pair of four bytes: 63 fit.
                                         LimitCase{"Emoji", QString::fromUtf8("😀").repeated(100), 126},
                                         LimitCase{"AsciiThenEmoji", QString(254, 'a') + QString::fromUtf8("😀"), 254}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}
