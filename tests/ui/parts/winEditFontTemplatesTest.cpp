/*
 * Checks the dialog that lists a project's font templates: adding, duplicating, renaming, editing
 * and removing them. The fixture gives the dialog the project's template store directly; a test
 * adds the templates it needs to the project, then calls Fill to build the rows. Rows reads what
 * the list shows and Names what the project stores, so a test can tell a refused name from a
 * stored one. Row 0 is the master template, with id 0 and an empty stored name. Later queues the
 * work to be done while a dialog opened by the tested call is up.
 */
#include "parts/FontDialogTestSupport.h"
#include "parts/FontTestSupport.h"
#include "parts/ui/winEditFontTemplates.h"
#include "parts/ui/winFont.h"
#include "services/ui/claDialogButton.h"
#include "services/ui/claMiniButton.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTreeWidget>

namespace {

class FontTemplatesDialog : public EnglishTexts
{
protected:
    void SetUp() override
    {
        // The override hides the base SetUp, so it has to be called here for the English texts the
        // tests compare with.
        EnglishTexts::SetUp();
        dialog = winEditFontTemplates::Instance();
        dialog->FontTemplates = project.FontTemplates;
    }
    void TearDown() override
    {
        // A test may have closed the dialog itself, and the QPointer is null once the dialog is
        // deleted. TearDown runs before the members are destroyed, so project still exists during
        // close.
        if (dialog && !dialog->IsClosed())
            dialog->close();
    }

    void Fill()
    {
        dialog->FillList();
    }
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < dialog->lstFont()->topLevelItemCount(); ++row)
            rows << dialog->lstFont()->topLevelItem(row)->text(0);
        return rows;
    }
    // Reads the store, not the list, as "id:name"; the master appears as "0:".
    QStringList Names() const
    {
        QStringList names;
        for (const auto& [id, name] : project.FontTemplates->FontName)
            names << QString::number(id) + u':' + name;
        return names;
    }
    void Select(int row) { dialog->lstFont()->setCurrentItem(dialog->lstFont()->topLevelItem(row)); }
    int Selected() const
    {
        const QList<QTreeWidgetItem*> selected = dialog->lstFont()->selectedItems();
        return selected.isEmpty() ? -1 : dialog->lstFont()->indexOfTopLevelItem(selected.first());
    }
    // The user clicks the row's name and types a new one.
    void Rename(int row, const QString& name)
    {
        // The click handler runs before the text changes, as it would for a user; setText then
        // stands for the finished edit.
        dialog->lstFont_CellClick(row);
        dialog->lstFont()->topLevelItem(row)->setText(0, name);
    }
    // Which of Add, Duplicate, Edit and Remove are enabled, as "1010".
    QString Enabled() const
    {
        QString flags;
        for (claMiniButton* button : {dialog->canAdd(), dialog->canDuplicate(), dialog->canEdit(), dialog->canRemove()})
            flags += button->isEnabled() ? u'1' : u'0';
        return flags;
    }

    claProject project;
    QPointer<winEditFontTemplates> dialog;
};

} // namespace

TEST_F(FontTemplatesDialog, ListsTheMasterInItalicsAndUneditable)
{
    AddTemplate(project, "Headline", 20);
    Fill();
    EXPECT_EQ(Rows(), QStringList({"Master template", "Headline"}));
    const QTreeWidgetItem* master = dialog->lstFont()->topLevelItem(0);
    EXPECT_TRUE(master->font(0).italic());
    EXPECT_FALSE(master->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dialog->lstFont()->topLevelItem(1)->flags() & Qt::ItemIsEditable);
    // Without a selection just Add works; the master allows all but Remove.
    EXPECT_EQ(Enabled(), "1000");
    Select(0);
    EXPECT_EQ(Enabled(), "1110");
    Select(1);
    EXPECT_EQ(Enabled(), "1111");
}

TEST_F(FontTemplatesDialog, AddAppendsDefaultNamedTemplatesAndSelectsTheLast)
{
    Fill();
    dialog->canAdd()->CallAction();
    dialog->canAdd()->CallAction();
    // The second default name gets a number since the first is taken, and ids count up from the
    // master's 0.
    EXPECT_EQ(Rows(), QStringList({"Master template", "Font template", "Font template 1"}));
    EXPECT_EQ(Names(), QStringList({"0:", "1:Font template", "2:Font template 1"}));
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(Enabled(), "1111");
    const claFont& added = *project.FontTemplates->GetFont(2);
    EXPECT_FALSE(added.MasterFont);
    EXPECT_TRUE(added.HasParagraph());
    EXPECT_EQ(added.Base, &project);
}

TEST_F(FontTemplatesDialog, DuplicateCopiesTheSelectedTemplatesValues)
{
    claFont& master = *project.FontTemplates->GetFont(0);
    master.Bag().SetValue("Size", 31);
    Fill();
    Select(0);
    dialog->canDuplicate()->CallAction();
    // The copy gets the default name, not one made from its source.
    EXPECT_EQ(Rows(), QStringList({"Master template", "Font template"}));
    EXPECT_EQ(Selected(), 1);
    const claFont& copy = *project.FontTemplates->GetFont(1);
    EXPECT_FALSE(copy.MasterFont);
    EXPECT_EQ(copy.Bag().IntegerValue("Size"), 31);
    EXPECT_TRUE(copy.Bag().BooleanValue("SizeEnabled"));
    EXPECT_NE(copy.Dyn, master.Dyn);
}

TEST_F(FontTemplatesDialog, RenameStoresValidNamesAndRestoresRefusedOnes)
{
    AddTemplate(project, "Body", 12);
    AddTemplate(project, "Headline", 20);
    Fill();
    Rename(1, "Text");
    EXPECT_EQ(Names(), QStringList({"0:", "1:Text", "2:Headline"}));
    Rename(1, "TEXT"); // its own name in other letters
    EXPECT_EQ(Names(), QStringList({"0:", "1:TEXT", "2:Headline"}));
    // Refused in turn: a name that differs from template 2's in case alone, an empty one, one of
    // 51 characters and one with a line break.
    for (const QString& refused : {QString("headline"), QString(), QString(51, u'x'), QString("Two\nLines")}) {
        Rename(1, refused);
        EXPECT_EQ(Rows().at(1), "TEXT") << refused.toStdString();
    }
    Rename(2, "Master template"); // the master's stored name is empty
    EXPECT_EQ(Names(), QStringList({"0:", "1:TEXT", "2:Master template"}));
}

// Keyboard edits start without a click: a refused name must bring back the name the row showed
// before that edit, not the one it had when it was selected.
TEST_F(FontTemplatesDialog, ARefusedKeyboardRenameRestoresTheLastAcceptedName)
{
    AddTemplate(project, "Body", 12);
    AddTemplate(project, "Headline", 20);
    Fill();
    Select(1);
    // Setting the text without lstFont_CellClick mimics an edit begun from the keyboard. "Text" is
    // accepted here and becomes the name the refused ones fall back to, though the row read "Body"
    // when selected.
    dialog->lstFont()->topLevelItem(1)->setText(0, "Text");
    for (const QString& refused : {QString("headline"), QString(), QString("Two\nLines")}) {
        dialog->lstFont()->topLevelItem(1)->setText(0, refused);
        EXPECT_EQ(Rows().at(1), "Text") << refused.toStdString();
        EXPECT_EQ(Names(), QStringList({"0:", "1:Text", "2:Headline"})) << refused.toStdString();
    }
}

TEST_F(FontTemplatesDialog, RemoveSelectsTheRowAbove)
{
    AddTemplate(project, "Body", 12);
    AddTemplate(project, "Headline", 20);
    Fill();
    Select(2);
    // Removing row 2 selects row 1, and removing that selects the master, where Remove is
    // disabled.
    dialog->canRemove()->CallAction();
    EXPECT_EQ(Rows(), QStringList({"Master template", "Body"}));
    EXPECT_EQ(Names(), QStringList({"0:", "1:Body"}));
    EXPECT_EQ(Selected(), 1);
    dialog->canRemove()->CallAction();
    EXPECT_EQ(Rows(), QStringList({"Master template"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(Enabled(), "1110");
    dialog->canRemove()->CallAction(); // disabled for the master
    EXPECT_EQ(Names(), QStringList({"0:"}));
    // The removed highest id is handed out again.
    dialog->canAdd()->CallAction();
    EXPECT_EQ(Names(), QStringList({"0:", "1:Font template"}));
}

TEST_F(FontTemplatesDialog, TheContextualMenuMirrorsTheButtons)
{
    Fill();
    QStringList entries;
    QString enabled;
    for (QAction* entry : dialog->ContextualMenuEntries()) {
        entries << entry->text();
        enabled += entry->isEnabled() ? u'1' : u'0';
    }
    EXPECT_EQ(entries, QStringList({"Add font template", "Duplicate font template", "Edit font template",
                                    "Remove font template"}));
    EXPECT_EQ(enabled, "1000");
    dialog->ContextualMenuEntries().at(0)->trigger();
    EXPECT_EQ(Rows().size(), 2);
    // The entries are fetched again because their states follow the selection: Remove was disabled
    // in the first set and works now that the added row is selected.
    dialog->ContextualMenuEntries().at(3)->trigger();
    EXPECT_EQ(Rows().size(), 1);
}

TEST_F(FontTemplatesDialog, EditOpensTheFontDialogForTheSelectedTemplate)
{
    const int32_t body = AddTemplate(project, "Body", 12);
    Fill();
    Select(1);
    QStringList offered;
    // Has to be queued before the Edit action, which returns after the font dialog has ended.
    Later([&] {
        winFont* font = winFont::Instance();
        for (int row = 0; row < font->popFontTemplate()->count(); ++row)
            offered << font->popFontTemplate()->itemText(row);
        font->comSize()->setEditText("15");
        font->ActionButton()->click();
    });
    dialog->canEdit()->CallAction();
    // The edited template is missing from its own choices, so with one template just the master
    // remains.
    EXPECT_EQ(offered, QStringList({"Master template"}));
    EXPECT_EQ(project.FontTemplates->GetFont(body)->Bag().IntegerValue("Size"), 15);
    EXPECT_EQ(Rows(), QStringList({"Master template", "Body"}));
}

TEST_F(FontTemplatesDialog, ShowWritesTheShownNamesBackHoweverItEnds)
{
    // The fixture's dialog is closed first so that ShowFontTemplatesEditor starts a run of its
    // own.
    dialog->close();
    AddTemplate(project, "Body", 12);
    Later([] {
        winEditFontTemplates* shown = winEditFontTemplates::Instance();
        EXPECT_EQ(shown->windowTitle(), "Font templates");
        shown->canAdd()->CallAction();
        shown->close(); // the close box keeps every change
    });
    winEditFontTemplates::ShowFontTemplatesEditor(project.FontTemplates);
    EXPECT_EQ(Names(), QStringList({"0:", "1:Body", "2:Font template"}));
}
