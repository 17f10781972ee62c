/*
 * Checks how a project's font templates are numbered, named, saved, loaded, copied and looked up
 * by id. The tests take byte blocks from Saved or build them from Int32, PString and the entry
 * helpers below, pass them through Load, and compare the ids, names and stored values that result.
 * FontTemplate and FontName are keyed by the same ids and have to change together. A new project
 * already holds id 0, the master, so each expected id list starts with 0.
 */
#include "FontTestSupport.h"
#include "support/Languages.h"

#include "platform/BinaryStream.h"
#include "platform/LoadError.h"
#include "services/Multilingual.h"

#include "support/StoredBytes.h"

#include <gtest/gtest.h>

namespace {

// Writes one stored boolean: the marker 11, the key, then a single byte. The value takes one byte
// where an integer entry takes a whole Int32, so the two helpers cannot be swapped.
QByteArray BooleanEntry(const QByteArray& key, bool value)
{
    return Int32(11) + PString(key) + char(value ? 1 : 0);
}

QByteArray IntegerEntry(const QByteArray& key, int32_t value)
{
    return Int32(2) + PString(key) + Int32(value);
}

QByteArray MasterRecordOfANewProject()
{
    // The families are parted by carriage returns and count as one string of 42 bytes, which is
    // the length written in front of it below.
    const QByteArray family("Lucida Grande\rLucida Sans\rArial\rsans-serif");
    // The leading 15 must match the entries that follow: six group flags, Font, Color, Size, three
    // style flags, TemplateFont, LineSpace and Alignment. Their order matters too, because the
    // result is compared byte for byte.
    return Int32(15) + BooleanEntry("FontEnabled", true) + BooleanEntry("ColorEnabled", true)
           + BooleanEntry("SizeEnabled", true) + BooleanEntry("StyleEnabled", true)
           + BooleanEntry("LineSpaceEnabled", true) + BooleanEntry("AlignmentEnabled", true)
           + Int32(8) + PString("Font") + Int32(static_cast<int32_t>(family.size())) + family
           + Int32(16) + PString("Color") + Int32(0) + Int32(0) + Int32(0) + IntegerEntry("Size", 12)
           + BooleanEntry("Bold", false) + BooleanEntry("Italic", false) + BooleanEntry("Underline", false)
           + IntegerEntry("TemplateFont", 0) + IntegerEntry("LineSpace", 5) + IntegerEntry("Alignment", 0);
}

// Takes the bytes by value because the stream wants a pointer to an array it may change. Callers
// can therefore pass temporaries and still compare their own copy afterwards.
void Load(claFontTemplates& templates, QByteArray bytes)
{
    BinaryStream stream(&bytes);
    templates.Load(stream);
}

// Reads the stored flags under their bare names, so it only suits fonts with an empty prefix, such
// as the templates.
bool AllGroupsEnabled(const claFont& font)
{
    for (const char* key : {"FontEnabled", "ColorEnabled", "SizeEnabled", "StyleEnabled", "LineSpaceEnabled",
                            "AlignmentEnabled"}) {
        if (!font.Dyn->BooleanValue(key))
            return false;
    }
    return true;
}

// Keeps the container's iteration order, so a comparison with a written list checks the order as
// well as the members.
std::vector<int32_t> Ids(const claFontTemplates& templates)
{
    std::vector<int32_t> ids;
    for (const auto& entry : templates.FontTemplate)
        ids.push_back(entry.first);
    return ids;
}

}

TEST(claFontTemplates, NewProjectHoldsTheMasterAlone)
{
    claProject project;
    const claFontTemplates& templates = *project.FontTemplates;
    EXPECT_EQ(templates.Base, &project);
    ASSERT_EQ(Ids(templates), std::vector<int32_t>{0});
    ASSERT_EQ(templates.FontName.size(), 1u);
    EXPECT_EQ(templates.FontName.at(0), QString());
    const claFont& master = *templates.GetFont(0);
    EXPECT_TRUE(master.MasterFont);
    EXPECT_TRUE(master.HasParagraph());
    EXPECT_EQ(master.Prefix, QString());
    EXPECT_EQ(master.Base, &project);
    EXPECT_TRUE(AllGroupsEnabled(master));
}

TEST(claFontTemplates, NewProjectBlockBytes)
{
    claProject project;
    // The block is a count of 1, the id 0, an empty name and the master's record. Hex text makes a
    // mismatch readable in the test output.
    EXPECT_EQ(Saved(*project.FontTemplates).toHex(),
              (Int32(1) + Int32(0) + PString("") + MasterRecordOfANewProject()).toHex());
}

TEST(claFontTemplates, ThreeTemplatesRoundTrip)
{
    claProject source;
    const int32_t headings = AddTemplate(source, "Headings", 24);
    const int32_t small = AddTemplate(source, QStringLiteral("Klein & fein äö"), 9, headings);
    // The colour is set on the master alone, so that reading it from another template after
    // loading proves the fallback works in the target project.
    source.FontTemplates->GetFont(0)->Dyn->SetValue("Color", QColor(1, 2, 3));
    const QByteArray bytes = Saved(*source.FontTemplates);

    claProject target;
    Load(*target.FontTemplates, bytes);
    const claFontTemplates& loaded = *target.FontTemplates;
    // Saving the loaded templates again must give the same bytes, which covers entry order and
    // types as well as values.
    EXPECT_EQ(Saved(loaded), bytes);
    EXPECT_EQ(Ids(loaded), (std::vector<int32_t>{0, headings, small}));
    EXPECT_EQ(loaded.FontName.at(small), QStringLiteral("Klein & fein äö"));
    EXPECT_TRUE(loaded.GetFont(0)->MasterFont);
    EXPECT_FALSE(loaded.GetFont(headings)->MasterFont);
    EXPECT_EQ(loaded.GetFont(small)->Base, &target);
    EXPECT_EQ(loaded.GetFont(small)->GetAttribute("Color"), QVariant(QColor(1, 2, 3)));
    EXPECT_EQ(loaded.GetFont(small)->GetAttribute("Size"), QVariant(9));
}

TEST(claFontTemplates, LoadOfTheMasterAloneKeepsItsStoredValues)
{
    claProject source;
    source.FontTemplates->GetFont(0)->Dyn->SetValue("Size", 17);
    claProject target;
    // Holding this pointer keeps the old master alive during the load. Otherwise the new master
    // could land at the same address and the inequality below would mean nothing.
    auto constructedMaster = target.FontTemplates->GetFont(0);
    Load(*target.FontTemplates, Saved(*source.FontTemplates));
    EXPECT_EQ(Ids(*target.FontTemplates), std::vector<int32_t>{0});
    EXPECT_NE(target.FontTemplates->GetFont(0), constructedMaster);
    EXPECT_EQ(target.FontTemplates->GetFont(0)->Dyn->Value("Size"), QVariant(17));
}

TEST(claFontTemplates, LoadedRecordsOverDefaultsAndRepeatedIds)
{
    // Three records follow the count: a master with only two entries, and two records that share
    // id 4. The later one wins, so id 4 ends up as "Last" with size 30 and the id list has two
    // members, not three.
    const QByteArray block = Int32(3)
                             + Int32(0) + PString("") + Int32(2) + BooleanEntry("SizeEnabled", false)
                             + IntegerEntry("Size", 40)
                             + Int32(4) + PString("First") + Int32(1) + IntegerEntry("Size", 20)
                             + Int32(4) + PString("Last") + Int32(1) + IntegerEntry("Size", 30);
    claProject project;
    Load(*project.FontTemplates, block);
    const claFontTemplates& templates = *project.FontTemplates;
    EXPECT_EQ(Ids(templates), (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(templates.FontName.at(4), "Last");
    EXPECT_EQ(templates.GetFont(4)->Dyn->Value("Size"), QVariant(30));
    EXPECT_EQ(templates.GetFont(4)->Dyn->Value("LineSpace"), QVariant(5)) << "defaults fill what the record lacks";
    const claFont& master = *templates.GetFont(0);
    EXPECT_TRUE(master.MasterFont);
    EXPECT_TRUE(AllGroupsEnabled(master)) << "a stored master with a disabled group is enabled again";
    // The record stored SizeEnabled as false, yet its size 40 survives: enabling the group again
    // must not reset the value.
    EXPECT_EQ(master.GetAttribute("Size"), QVariant(40));
}

TEST(claFontTemplates, DamagedBlocksThrowAndChangeNothing)
{
    claProject source;
    AddTemplate(source, "One", 20);
    const QByteArray whole = Saved(*source.FontTemplates);
    // One block lacks its last byte, one claims 1000 records where two are present, and one is
    // three bytes long, too short even for the count.
    const QByteArray damaged[] = {
        whole.left(whole.size() - 1),
        Int32(1000) + whole.mid(4),
        QByteArray::fromHex("000000"),
    };
    for (const QByteArray& bytes : damaged) {
        claProject target;
        // A failed load has to leave the target as it was, so a block must be read completely
        // before anything in the project is replaced.
        const QByteArray before = Saved(*target.FontTemplates);
        EXPECT_THROW(Load(*target.FontTemplates, bytes), LoadError);
        EXPECT_EQ(Saved(*target.FontTemplates), before);
    }
    claProject empty;
    // A count of zero is no damage: nothing is thrown, and the project still has a master
    // afterwards.
    Load(*empty.FontTemplates, Int32(0));
    EXPECT_EQ(Ids(*empty.FontTemplates), std::vector<int32_t>{0});
}

TEST(claFontTemplates, AddFontNumbersAfterTheLargestId)
{
    claProject project;
    claFontTemplates& templates = *project.FontTemplates;
    EXPECT_EQ(AddTemplate(project, "A", 10), 1);
    EXPECT_EQ(AddTemplate(project, "B", 10), 2);
    EXPECT_EQ(AddTemplate(project, "C", 10), 3);
    // With 3 gone the largest id is 2, so the next template gets 3 again.
    templates.RemoveFont(3);
    EXPECT_EQ(AddTemplate(project, "C again", 10), 3);
    // Removing 2 leaves 0, 1 and 3. The gap is not filled: the next id is 3 + 1 = 4.
    templates.RemoveFont(2);
    EXPECT_EQ(AddTemplate(project, "D", 10), 4);
    EXPECT_EQ(Ids(templates), (std::vector<int32_t>{0, 1, 3, 4}));
    EXPECT_EQ(templates.FontName.at(4), "D");
    EXPECT_EQ(templates.FontName.count(2), 0u);
}

TEST(claFontTemplates, GetFontOfMissingIdsIsNothing)
{
    claProject project;
    AddTemplate(project, "A", 10);
    EXPECT_EQ(project.FontTemplates->GetFont(-1), nullptr);
    // Only id 1 was added, so 2 is the first id past the end. A missing id gives a null pointer,
    // not an exception.
    EXPECT_EQ(project.FontTemplates->GetFont(2), nullptr);
    EXPECT_NE(project.FontTemplates->GetFont(1), nullptr);
}

TEST(claFontTemplates, IsNameValid)
{
    claProject project;
    const int32_t body = AddTemplate(project, "Body", 10);
    const int32_t title = AddTemplate(project, "Title", 10);
    struct Case {
        QString name;
        int32_t id;
        bool valid;
    };
    // A name may have 50 characters, counted as characters and not as UTF-8 bytes. Line feeds are
    // refused while carriage returns pass. Names clash regardless of case, but a template never
    // clashes with itself: "Body" is valid for body, while "body" is not valid for title.
    const Case cases[] = {
        {"", body, false},
        {QString(50, u'x'), body, true},
        {QString(50, QChar(0xE4)), body, true},
        {QString(51, u'x'), body, false},
        {"Two\nLines", body, false},
        {"Carriage\rReturn", body, true},
        {"TITLE", body, false},
        {"Body", body, true},
        {"body", title, false},
        {"Fresh", title, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(project.FontTemplates->IsNameValid(c.name, c.id), c.valid) << c.name.toStdString();
}

TEST(claFontTemplates, DuplicateSharesNothing)
{
    claProject source;
    const int32_t one = AddTemplate(source, "One", 20);
    claProject copyProject;
    auto copy = source.FontTemplates->Duplicate(&copyProject);
    EXPECT_EQ(copy->Base, &copyProject);
    EXPECT_EQ(Saved(*copy), Saved(*source.FontTemplates));
    EXPECT_EQ(copy->FontName, source.FontTemplates->FontName);
    for (const int32_t id : {0, one}) {
        EXPECT_NE(copy->GetFont(id), source.FontTemplates->GetFont(id));
        // The bags must differ as well as the font objects, since two fonts on one bag would still
        // share every value. Writing size 99 to the copy below confirms it.
        EXPECT_NE(copy->GetFont(id)->Dyn, source.FontTemplates->GetFont(id)->Dyn);
        EXPECT_EQ(copy->GetFont(id)->Base, &copyProject);
    }
    EXPECT_TRUE(copy->GetFont(0)->MasterFont);
    EXPECT_FALSE(copy->GetFont(one)->MasterFont);
    copy->GetFont(one)->Dyn->SetValue("Size", 99);
    EXPECT_EQ(source.FontTemplates->GetFont(one)->Dyn->Value("Size"), QVariant(20));
}

TEST(claFontTemplates, DefaultTemplateNameTakesTheFirstFreeNumber)
{
    // The default name comes from the language texts, so they have to be loaded before it is asked
    // for.
    LoadLanguage();
    const QString base = Multilingual::GetString(QStringLiteral("FontTemplatesDefaultFontTemplateName"));
    ASSERT_FALSE(base.isEmpty());
    struct Case {
        QStringList taken;
        QString expected;
    };
    // The bare name comes first, then the lowest free number: with the bare name and 2 taken, the
    // answer is 1. Taken names are matched without regard to case.
    const Case cases[] = {
        {{}, base},
        {{base}, base + " 1"},
        {{base, base + " 1"}, base + " 2"},
        {{base, base + " 2"}, base + " 1"},
        {{base.toUpper(), base.toLower() + " 1"}, base + " 2"},
    };
    for (const Case& c : cases) {
        claProject project;
        for (const QString& name : c.taken)
            AddTemplate(project, name, 10);
        EXPECT_EQ(project.FontTemplates->GetDefaultTemplateName(), c.expected) << c.taken.join(", ").toStdString();
    }
}
