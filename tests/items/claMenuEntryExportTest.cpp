/*
 * Checks the CSS that a menu entry writes for its link states and for the current entry. The cases
 * set options in the entry's bag, export through a recording context and read the finished style
 * file back, either whole or as a map from selector to rule body. A table holds the expected
 * bodies and is run twice, once with rules built during the export and once with rules prepared
 * before it. The other cases cover classes shared by equal looks and the limits of prepared rules.
 */
#include "MenuTestSupport.h"

#include "pages/ExportRecorders.h"
#include "support/CaseNames.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An entry part on a bag of its own, exported into a recording page.
class MenuEntryExport : public testing::Test, protected RecordingExportContext
{
protected:
    void SetUp() override { LoadEnglish(); }

    // The style store's file after the export: every rule written so far.
    QString Css()
    {
        // The file is closed before it is read so that all of its text is on disk. Call this after
        // the last export of a test, since the store cannot write to the closed file.
        mStore->ExportStyle();
        mStore->File->Close();
        return QString::fromUtf8(ReadBytes(mStore->File->OutputFile));
    }
    // The bodies of the rules of the written CSS by selector, their lines joined by "|".
    QMap<QString, QString> Rules()
    {
        QMap<QString, QString> rules;
        const QStringList lines = Css().split(QStringLiteral("\r\n"));
        for (int i = 0; i + 1 < lines.size(); ++i) {
            // A selector is a line followed by a line with just "{", and its body runs up to the
            // next "}". So ".menu_link_1:link" gets "display:block;|margin:0px;|..." without the
            // indents. If a selector were written twice, the later body would replace the earlier
            // one.
            if (lines[i + 1] != QStringLiteral("{"))
                continue;
            QStringList body;
            for (int k = i + 2; k < lines.size() && lines[k] != QStringLiteral("}"); ++k)
                body << lines[k].trimmed();
            rules.insert(lines[i], body.join(u'|'));
        }
        return rules;
    }

    // Members are initialised in the order of their declaration, and mEntry is built from mBag, so
    // mBag has to stay above it. Both share the bag, so options set later in a test reach the
    // entry.
    DynPtr mBag = std::make_shared<claDynamicVariables>();
    claMenuEntry mEntry{mBag, QStringLiteral("MainMenu"), &mProject};
};

// These constants are initialised from top to bottom. Body reads DefaultFont, and DefaultLink and
// the table of cases call Body while they are initialised, so each constant must stay above its
// first use.
const QString DefaultFont = QStringLiteral(
    "font-family:'Lucida Grande','Lucida Sans','Arial',sans-serif;|font-size:12px;|color:#000000;|line-height:12px;|"
    "font-weight:normal;|font-style:normal;|text-decoration:none;");

// Bodies are compared as whole strings, so the parts are joined in the order in which the export
// writes them. The alignment brings its own leading bar: an empty string drops the property and
// leaves no bar at the end.
QString Body(const QString& size, const QString& padding, const QString& border, const QString& background,
             const QString& align = QStringLiteral("|text-align:center;"))
{
    return QStringLiteral("display:block;|margin:0px;|") + size + u'|' + padding + u'|' + border + u'|' + background
        + u'|' + DefaultFont + align;
}

// The content size of an entry exported at 200 by 30. The top padding of 8 is taken off the
// height, 30 - 8 = 22, and nothing is taken off the width.
const QString DefaultSize = QStringLiteral("width:200px;|height:22px;");
const QString DefaultPadding = QStringLiteral("padding:8px 0px 0px 0px;");
const QString NoBorder = QStringLiteral("border-width:0px;|border-style:solid;|border-color:#000000;");
QString Background(const char* colour)
{
    return QStringLiteral("background-color:#%1;|background-image:none;").arg(QLatin1String(colour));
}

}

TEST_F(MenuEntryExport, WritesTheLinkRulesInLinkVisitedHoverActiveOrderAndTheCurrentRule)
{
    // The number in a class name runs on across both kinds of class, so the link gets 1 and the
    // current rule 2.
    EXPECT_EQ(mEntry.Export(mFile, mBuild, 200, 30), QStringLiteral("menu_link_1"));
    EXPECT_EQ(mEntry.ExportActive(mFile, mBuild, 200, 30), QStringLiteral("menu_active_2"));
    const QString body = QStringLiteral(
        "  display:block;\r\n  margin:0px;\r\n  width:200px;\r\n  height:22px;\r\n  padding:8px 0px 0px 0px;\r\n"
        "  border-width:0px;\r\n  border-style:solid;\r\n  border-color:#000000;\r\n  background-color:#%1;\r\n"
        "  background-image:none;\r\n  font-family:'Lucida Grande','Lucida Sans','Arial',sans-serif;\r\n"
        "  font-size:12px;\r\n  color:#000000;\r\n  line-height:12px;\r\n  font-weight:normal;\r\n"
        "  font-style:normal;\r\n  text-decoration:none;\r\n  text-align:center;\r\n");
    const auto rule = [&body](const char* selector, const char* colour) {
        return QLatin1String(selector) + QStringLiteral("\r\n{\r\n") + body.arg(QLatin1String(colour))
            + QStringLiteral("}\r\n");
    };
    // A link can match several of these selectors at once, and in CSS the later of equally
    // specific rules wins. Hover therefore has to follow link and visited, and active has to
    // follow hover. Comparing the whole file checks this order, which the map from Rules loses.
    EXPECT_EQ(Css(), rule(".menu_link_1:link", "c8c8c8") + rule(".menu_link_1:visited", "c8c8c8")
                         + rule(".menu_link_1:hover", "969696") + rule(".menu_link_1:active", "4e71f2")
                         + rule(".menu_active_2", "4e71f2"));
}

namespace {

// One row of the table. Setup changes a default bag, Height is the outer height of the entry, and
// an expected body left empty stands for the same body as Link.
struct EntryStyleCase
{
    const char* Name;
    std::function<void(claDynamicVariables&)> Setup;
    int32_t Height;
    // The expected bodies of the link, visited, hover and active rules and of the current rule.
    QString Link, Visited, Hover, Active, Current;
};

const QString DefaultLink = Body(DefaultSize, DefaultPadding, NoBorder, Background("c8c8c8"));
const QString DefaultHover = Body(DefaultSize, DefaultPadding, NoBorder, Background("969696"));
const QString DefaultActive = Body(DefaultSize, DefaultPadding, NoBorder, Background("4e71f2"));

const EntryStyleCase kEntryStyleCases[] = {
    {"OnlyTheBackgroundChangesByDefault", [](claDynamicVariables&) {}, 30, DefaultLink, DefaultLink, DefaultHover,
     DefaultActive, DefaultActive},
    {"AHoverBorderNarrowsTheHoverBox",
     [](claDynamicVariables& bag) {
         // Two pixels on each side take 4 off both content sizes in the hover rule alone: 200 - 4
         // = 196 and 30 - 8 - 4 = 18.
         bag.SetValue("MainMenuHoverChangeBorder", true);
         for (const char* side : {"Left", "Right", "Top", "Bottom"})
             bag.SetValue(QStringLiteral("MainMenuHoverBorder%1Width").arg(QLatin1String(side)), 2);
     },
     30, DefaultLink, DefaultLink,
     Body(QStringLiteral("width:196px;|height:18px;"), DefaultPadding,
          QStringLiteral("border-width:2px;|border-style:solid;|border-color:#000000;"), Background("969696")),
     DefaultActive, DefaultActive},
    {"AHoverPaddingOfZeroTakesTheWholeHeight",
     [](claDynamicVariables& bag) { bag.SetValue("MainMenuHoverChangePadding", true); }, 30, DefaultLink,
     DefaultLink,
     Body(QStringLiteral("width:200px;|height:30px;"), QStringLiteral("padding:0px 0px 0px 0px;"), NoBorder,
          Background("969696")),
     DefaultActive, DefaultActive},
    {"ATooLowEntryGetsANegativeHeight",
     [](claDynamicVariables& bag) {
         // Padding and borders need more than the height of 10: 10 - 8 - 2 - 2 = -2, which is
         // written as it is and not raised to 0. With the background changes turned off, the other
         // rules equal the link rule, hence the empty bodies.
         bag.SetValue("MainMenuBorderTopWidth", 2);
         bag.SetValue("MainMenuBorderBottomWidth", 2);
         bag.SetValue("MainMenuHoverChangeBackground", false);
         bag.SetValue("MainMenuActiveChangeBackground", false);
     },
     10,
     Body(QStringLiteral("width:200px;|height:-2px;"), DefaultPadding,
          QStringLiteral("border-width:2px 0px;|border-style:solid;|border-color:#000000;"), Background("c8c8c8")),
     QString(), QString(), QString(), QString()},
    {"AnUnknownAlignmentWritesNoTextAlign",
     [](claDynamicVariables& bag) {
         // The value 3 matches no alignment, so all five bodies lack text-align. The bold font is
         // set for the visited state only and must not appear in the other rules.
         bag.SetValue("MainMenuAlignment", 3);
         bag.SetValue("MainMenuVisitedChangeFont", true);
         bag.SetValue("MainMenuVisitedBold", true);
         bag.SetValue("MainMenuVisitedStyleEnabled", true);
     },
     30, Body(DefaultSize, DefaultPadding, NoBorder, Background("c8c8c8"), QString()),
     Body(DefaultSize, DefaultPadding, NoBorder, Background("c8c8c8"), QString())
         .replace(QStringLiteral("font-weight:normal;"), QStringLiteral("font-weight:bold;")),
     Body(DefaultSize, DefaultPadding, NoBorder, Background("969696"), QString()),
     Body(DefaultSize, DefaultPadding, NoBorder, Background("4e71f2"), QString()),
     Body(DefaultSize, DefaultPadding, NoBorder, Background("4e71f2"), QString())},
};

class EntryStyle : public MenuEntryExport, public testing::WithParamInterface<EntryStyleCase>
{
protected:
    void ExpectRulesOf(const EntryStyleCase& c)
    {
        // The link has to be exported first and into a fresh store, because the class names looked
        // up below depend on it.
        mEntry.Export(mFile, mBuild, 200, c.Height);
        mEntry.ExportActive(mFile, mBuild, 200, c.Height);
        const QMap<QString, QString> rules = Rules();
        const auto expected = [&c](const QString& body) { return body.isEmpty() ? c.Link : body; };
        EXPECT_EQ(rules.value(".menu_link_1:link"), c.Link);
        EXPECT_EQ(rules.value(".menu_link_1:visited"), expected(c.Visited));
        EXPECT_EQ(rules.value(".menu_link_1:hover"), expected(c.Hover));
        EXPECT_EQ(rules.value(".menu_link_1:active"), expected(c.Active));
        // The current rule repeats the active rule; an equal one gets the same name.
        const QString current = rules.contains(".menu_active_2") ? rules.value(".menu_active_2") : QString();
        // A missing current rule gives an empty string here. The expected body is not empty in any
        // row, so the comparison then fails.
        EXPECT_EQ(current, expected(c.Current));
    }
};

}

TEST_P(EntryStyle, BuildsEachStateFromItsOwnParts)
{
    const EntryStyleCase& c = GetParam();
    c.Setup(*mBag);
    ExpectRulesOf(c);
}

TEST_P(EntryStyle, RulesPreparedBeforeThePageAreTheSame)
{
    const EntryStyleCase& c = GetParam();
    c.Setup(*mBag);
    // PrepareRules takes no size, so the height has to be in the bag before it is called, and has
    // to equal the height exported later for the prepared rules to fit.
    mBag->SetValue("MainMenuHeight", c.Height);
    mEntry.PrepareRules();
    ExpectRulesOf(c);
}

INSTANTIATE_TEST_SUITE_P(Cases, EntryStyle, testing::ValuesIn(kEntryStyleCases), CaseNames<EntryStyleCase>([](const EntryStyleCase& c) { return QString::fromLatin1(c.Name); }));

TEST_F(MenuEntryExport, EqualLooksShareTheirClassesAndAVisitedChangeOnlySplitsTheLinkClass)
{
    claMenuEntry same(mBag, QStringLiteral("MainMenu"), &mProject);
    // The duplicate keeps the change below away from mEntry and same, which share mBag.
    auto otherBag = mBag->Duplicate();
    claMenuEntry other(otherBag, QStringLiteral("MainMenu"), &mProject);
    otherBag->SetValue("MainMenuVisitedChangeBackground", true);
    const QString link = mEntry.Export(mFile, mBuild, 200, 30);
    const QString current = mEntry.ExportActive(mFile, mBuild, 200, 30);
    EXPECT_EQ(mEntry.Export(mFile, mBuild, 200, 30), link);
    EXPECT_EQ(same.Export(mFile, mBuild, 200, 30), link);
    EXPECT_EQ(same.ExportActive(mFile, mBuild, 200, 30), current);
    // One link class covers all four states, so a visited rule of its own needs a new class. The
    // current rule has no visited part and stays shared.
    EXPECT_NE(other.Export(mFile, mBuild, 200, 30), link);
    EXPECT_EQ(other.ExportActive(mFile, mBuild, 200, 30), current);
}

TEST_F(MenuEntryExport, PreparedRulesServeOnlyTheirSizeAndAreForgotten)
{
    // The rules are prepared with the normal font weight and the bag is made bold afterwards, so
    // the weight in the file tells whether a rule was prepared or built anew.
    mEntry.PrepareRules();
    mBag->SetValue("MainMenuBold", true);
    mBag->SetValue("MainMenuStyleEnabled", true);
    // A height of 10 does not fit the prepared rules, so this one is built from the bag as it is
    // now: bold, with a content height of 10 - 8 = 2.
    mEntry.Export(mFile, mBuild, 200, 10);
    // Without this call, the export at height 30 could still be served by the prepared rules and
    // come out with the old font weight.
    mEntry.ForgetRules();
    mEntry.Export(mFile, mBuild, 200, 30);
    const QMap<QString, QString> rules = Rules();
    const QString bold = Body(DefaultSize, DefaultPadding, NoBorder, Background("c8c8c8"))
                             .replace(QStringLiteral("font-weight:normal;"), QStringLiteral("font-weight:bold;"));
    EXPECT_EQ(rules.value(".menu_link_1:link"),
              QString(bold).replace(QStringLiteral("height:22px;"), QStringLiteral("height:2px;")));
    EXPECT_EQ(rules.value(".menu_link_2:link"), bold);
}
