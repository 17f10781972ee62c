/*
 * Runs link records through the link dialog and back: a record is stored in a claLink, filled into
 * the winLink window, read from its controls and written out again with Record(). The fields of a
 * record are kind, new window flag, target and, for page links, the element. State() condenses the
 * controls into one string, so that a whole case compares at once. The last test goes through
 * claLink::Edit() instead, where a queued call plays the user.
 */
#include "parts/LinkTestSupport.h"
#include "parts/ui/claButtonFile.h"
#include "parts/claLink.h"
#include "parts/ui/winLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Pages 1 (start page), 5 (with a news feed) and 7; media entries 5 and 9.
class LinkDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglishStrings();
        AddLinkPage(project, 1, 0, QStringLiteral("index"), true);
        AddLinkPage(project, 5, 1, QStringLiteral("news"), false, true);
        AddLinkPage(project, 7, 1, QStringLiteral("other"));
        media = UseLinkMedia(project, {5, 9});
    }
    // The fixture does not own the window, so it is closed here for tests that leave it open.
    void TearDown() override { winLink::Instance()->close(); }

    // Goes through the fixture's single link, so each call replaces the record of the one before.
    winLink* Filled(const QVariant& record)
    {
        link.Link = record;
        winLink* dialog = winLink::Instance();
        dialog->Fill(link);
        return dialog;
    }

    // The selected kind (-1 none), page tag, element tag, the enabled kind controls and the box.
    static QString State(winLink* d)
    {
        // The position in this array is the kind number, the same as the first field of a record:
        // 0 page, 1 email, 2 file, 3 custom.
        const QRadioButton* radios[] = {d->RadInternal(), d->radEmail(), d->radFile(), d->radCustom()};
        int kind = -1;
        for (int i = 0; i < 4; ++i)
            if (radios[i]->isChecked())
                kind = i;
        QString enabled;
        // One digit per control, in the order page, element, email, file, custom: a page link
        // gives 11000, an email link 00100. The casts give the list a single element type.
        for (const QWidget* control : {static_cast<QWidget*>(d->popPage()), static_cast<QWidget*>(d->popPageElement()),
                                       static_cast<QWidget*>(d->txtEmail()), static_cast<QWidget*>(d->bevFile()),
                                       static_cast<QWidget*>(d->txtCustom())})
            enabled += control->isEnabled() ? '1' : '0';
        return QStringLiteral("kind %1 page %2 element %3 of %4 enabled %5 new %6")
            .arg(kind)
            .arg(d->popPage()->currentData().toInt())
            .arg(d->popPageElement()->currentData().toInt())
            .arg(d->popPageElement()->count())
            .arg(enabled)
            .arg(d->cheNewWindow()->isChecked());
    }

    claProject project;
    std::shared_ptr<LinkMedia> media;
    // Points at project, which is declared first and therefore outlives it.
    claLink link{&project};
};

}

TEST_F(LinkDialog, FillsFromEachKindAndWritesTheRecordBack)
{
    // Some records come back changed. The integer -1 selects no kind and writes nothing, while an
    // empty string opens as a link to start page 1. Element 1 of page 7 falls back to 0, because
    // that page offers one element, and the unknown page 42 becomes page 1. The file record with
    // target 5 also selects page 5 in the disabled page list, as the same number is a page there.
    const struct
    {
        QVariant stored;
        QString state;
        QString written;
    } cases[] = {
        {QVariant(int32_t(-1)), "kind -1 page 1 element 0 of 1 enabled 00010 new 0", {}},
        {QString(), "kind 0 page 1 element 0 of 1 enabled 11000 new 0", Record({"0", "0", "1", "0"})},
        {Record({"0", "1", "5", "1"}), "kind 0 page 5 element 1 of 2 enabled 11000 new 1", Record({"0", "1", "5", "1"})},
        {Record({"0", "0", "7", "1"}), "kind 0 page 7 element 0 of 1 enabled 11000 new 0", Record({"0", "0", "7", "0"})},
        {Record({"0", "0", "5"}), "kind 0 page 5 element 0 of 2 enabled 11000 new 0", Record({"0", "0", "5", "0"})},
        {Record({"0", "0", "42", "0"}), "kind 0 page 1 element 0 of 1 enabled 11000 new 0", Record({"0", "0", "1", "0"})},
        {Record({"1", "0", "me@example.com"}), "kind 1 page 1 element 0 of 1 enabled 00100 new 0",
         Record({"1", "0", "me@example.com"})},
        {Record({"2", "0", "5"}), "kind 2 page 5 element 0 of 2 enabled 00010 new 0", Record({"2", "0", "5"})},
        {Record({"3", "1", "http://example.org/"}), "kind 3 page 1 element 0 of 1 enabled 00001 new 1",
         Record({"3", "1", "http://example.org/"})},
    };
    for (const auto& c : cases) {
        // Tabs separate the fields; bars keep the failure message readable.
        SCOPED_TRACE(c.stored.toString().replace(QChar(9), '|').toStdString());
        winLink* dialog = Filled(c.stored);
        EXPECT_EQ(State(dialog), c.state);
        EXPECT_EQ(dialog->Record(), c.written);
        dialog->close();
    }
}

TEST_F(LinkDialog, ShowsTheTargetOfEmailFileAndCustomLinks)
{
    winLink* dialog = Filled(Record({"2", "0", "5"}));
    EXPECT_EQ(dialog->bevFile()->text(), QStringLiteral("file5.bin"));
    EXPECT_EQ(dialog->bevFile()->FileId, 5);
    dialog->close();
    dialog = Filled(Record({"1", "0", "me@example.com"}));
    EXPECT_EQ(dialog->txtEmail()->text(), QStringLiteral("me@example.com"));
    EXPECT_TRUE(dialog->txtCustom()->text().isEmpty());
    dialog->close();
    dialog = Filled(Record({"3", "0", "http://example.org/"}));
    EXPECT_EQ(dialog->txtCustom()->text(), QStringLiteral("http://example.org/"));
    // The first record had set FileId to 5; a custom link has to leave 0.
    EXPECT_EQ(dialog->bevFile()->FileId, 0);
}

TEST_F(LinkDialog, ChangingThePageResetsTheElement)
{
    winLink* dialog = Filled(Record({"0", "0", "5", "1"}));
    dialog->popPage()->setCurrentIndex(dialog->popPage()->findData(7));
    EXPECT_EQ(dialog->Record(), Record({"0", "0", "7", "0"}));
    // Going back to page 5 brings its two elements again, but not the earlier choice of element 1.
    dialog->popPage()->setCurrentIndex(dialog->popPage()->findData(5));
    EXPECT_EQ(dialog->popPageElement()->count(), 2);
    EXPECT_EQ(dialog->popPageElement()->currentData().toInt(), 0);
}

TEST_F(LinkDialog, SwitchingKindKeepsTypedTextButWritesOnlyTheSelectedKind)
{
    winLink* dialog = Filled(Record({"1", "1", "me@example.com"}));
    dialog->radCustom()->setChecked(true);
    // The tab and the line end must not reach the record, where a tab would start another field.
    dialog->txtCustom()->setText(QStringLiteral("http://exa\tmple.org/\r\n"));
    dialog->cheNewWindow()->setChecked(false);
    EXPECT_EQ(dialog->txtEmail()->text(), QStringLiteral("me@example.com"));
    EXPECT_FALSE(dialog->txtEmail()->isEnabled());
    EXPECT_EQ(dialog->Record(), Record({"3", "0", "http://example.org/"}));
    // No file was chosen, so the target is 0 and neither typed text is written.
    dialog->radFile()->setChecked(true);
    EXPECT_EQ(dialog->Record(), Record({"2", "0", "0"}));
}

TEST_F(LinkDialog, EditWritesTheRecordOnlyWhenConfirmed)
{
    const auto run = [this](const QVariant& stored, const std::function<void(winLink*)>& act) {
        link.Link = stored;
        // Edit() returns only when the dialog has ended, so the user's action is queued beforehand
        // and runs from the dialog's event loop.
        QTimer::singleShot(0, [act] { act(winLink::Instance()); });
        return link.Edit();
    };
    EXPECT_TRUE(run(QString(), [](winLink* d) {
        d->radEmail()->setChecked(true);
        d->txtEmail()->setText(QStringLiteral("me@example.com"));
        d->pusOK()->click();
    }));
    EXPECT_EQ(link.Link.toString(), Record({"1", "0", "me@example.com"}));

    EXPECT_FALSE(run(Record({"3", "0", "x"}), [](winLink* d) {
        d->radEmail()->setChecked(true);
        d->pusCancel()->click();
    }));
    EXPECT_EQ(link.Link.toString(), Record({"3", "0", "x"}));

    // OK without a selected kind counts as no change: Edit() returns false and the -1 stays.
    EXPECT_FALSE(run(QVariant(int32_t(-1)), [](winLink* d) { d->pusOK()->click(); }));
    EXPECT_EQ(link.Link, QVariant(int32_t(-1)));

    // Closing the window works like Cancel.
    EXPECT_FALSE(run(Record({"3", "0", "x"}), [](winLink* d) { d->close(); }));
    EXPECT_EQ(link.Link.toString(), Record({"3", "0", "x"}));
}
