/*
 * Fills the inspector for a text item and applies what the user changes there to the selected
 * characters. One set of rows belongs to the item as a whole and works on Dyn; the other belongs
 * to the selection and works on the text's SelectionDyn. The font and link buttons of the second
 * set come back through ApplySelectionStyle, which puts the changed values on the selection and
 * records the step while the text is being edited.
 */
#include "items/text/claItemText.h"

#include "inspector/claProperties.h"
#include "inspector/claPropertyEditCheckbox.h"
#include "inspector/claPropertyEditSection.h"
#include "inspector/claPropertyEditText.h"
#include "inspector/claPropertyMessage.h"
#include "items/text/TextEditingHost.h"
#include "items/text/claPropertyEditButtonFontText.h"
#include "items/text/claPropertyEditButtonLinkText.h"
#include "items/text/claPropertyEditDate.h"
#include "items/text/claPropertyEditFileTextList.h"
#include "items/text/claPropertyEditPopupTextType.h"
#include "items/text/claPropertyEditTextTextListPadding.h"
#include "model/claProject.h"
#include "pages/claPage.h"
#include "parts/claEffects.h"
#include "parts/claFont.h"
#include "services/ImageTypes.h"
#include "services/Multilingual.h"
#include "text/claStyledText.h"

namespace {

QString Translated(const char* key)
{
    return Multilingual::GetString(QLatin1String(key));
}

// The section is shared with the inspector, so rows that the caller appends afterwards still show
// up in it.
SectionPtr NewSection(claProperties& inspector, const char* titleKey)
{
    auto section = std::make_shared<claPropertyEditSection>(Translated(titleKey));
    inspector.Section.Append(section);
    return section;
}

} // namespace

// A named group, as the link button passes it, is marked as changed here. An empty name means that
// the marks are already in SelectionChanged, where the font dialog has put them. The selection is
// taken first because the undo step needs it as it was before the change.
void claItemText::ApplySelectionStyle(const QString& group)
{
    claStyledText& text = TheText();
    const Selection before = CurrentSelection();
    if (!group.isEmpty())
        text.SelectionChanged.SetValue(group, true);
    text.SetStyleOfSelection(!group.isEmpty());
    // While editing, the window records no inspector change: the text records its own.
    if (mEditing)
        RecordStep(before);
}

void claItemText::Event_BuildPropertiesSelected(claProperties& inspector)
{
    const SectionPtr text = NewSection(inspector, "TextPropertyText");
    text->Properties.Append(
        std::make_shared<claPropertyEditCheckbox>(Dyn, Translated("TextPropertyRenderAsPicture"), KeyRenderAsPicture, nullptr));
    // Present only if a button has been set; otherwise the section holds just the check box.
    if (EditStartButton)
        text->Properties.Append(EditStartButton);

    const SectionPtr links = NewSection(inspector, "TextPropertyLinkStyle");
    TheText().LinkFont->CallBuildProperties(*links);
    TheText().Effects->CallBuildProperties(*links);

    // The feed rows depend on the page on show, so without a host or page the section is left out
    // altogether.
    TextEditingHost* host = EditingHost();
    if (!host || !host->ShownPage())
        return;
    const SectionPtr feed = NewSection(inspector, "TextPropertyRss");
    if (ShownPageHasFeed())
        AppendFeedRows(*feed);
    else
        feed->Properties.Append(std::make_shared<claPropertyMessage>(Translated("TextPropertyNoFeedMessage")));
}

// Expects a host with a page on show, which the caller has tested. The page's own feed counts, or
// that of its direct parent; pages further up are not asked.
bool claItemText::ShownPageHasFeed() const
{
    const std::shared_ptr<claPage> page = EditingHost()->ShownPage();
    if (page->Bag().BooleanValue(claPage::HasNewsFeedKey))
        return true;
    const std::shared_ptr<claPage> parent = Base ? Base->GetPage(page->Bag().IntegerValue(claPage::ParentKey)) : nullptr;
    return parent && parent->Bag().BooleanValue(claPage::HasNewsFeedKey);
}

// The title and date rows appear only while the check box is on, so the rows must be built again
// after it changes.
void claItemText::AppendFeedRows(claPropertyEditSection& section)
{
    section.Properties.Append(
        std::make_shared<claPropertyEditCheckbox>(Dyn, Translated("TextPropertyAddToFeed"), KeyAddToRssFeed, Base));
    if (Bag().BooleanValue(KeyAddToRssFeed)) {
        section.Properties.Append(std::make_shared<claPropertyEditText>(
            Dyn, Translated("TextPropertyEntryTitle"), KeyFeedEntryTitle, claPropertyEditText::TypeText, nullptr, QString()));
        section.Properties.Append(
            std::make_shared<claPropertyEditDate>(Dyn, Translated("TextPropertyEntryDate"), KeyFeedEntryPublishDate, Base));
    }
    section.Properties.Append(std::make_shared<claPropertyMessage>(Translated("TextPropertyFeedMessage")));
}

void claItemText::Event_BuildItemProperties(claProperties& inspector)
{
    claStyledText& text = TheText();
    // These rows read and write the values of the selection, not those of the item.
    const DynPtr& selection = text.SelectionDyn;
    const SectionPtr section = NewSection(inspector, "TextPropertyEditText");
    section->Properties.Append(std::make_shared<claPropertyEditPopupTextType>(
        selection, Translated("TextPropertyTextType"), claStyle::KeyTextType, this, Base, QString()));
    const int32_t type = selection->IntegerValue(claStyle::KeyTextType);
    // Relies on the list types being numbered from TypeListPlain upwards: these get the padding
    // row, and only the picture list gets the file row as well.
    if (type >= claStyle::TypeListPlain)
        section->Properties.Append(std::make_shared<claPropertyEditTextTextListPadding>(
            selection, Translated("TextPropertyListPadding"), claStyle::KeyListPadding, this, nullptr, QString()));
    if (type == claStyle::TypeListPicture) {
        const QString types = ImageTypes::Image() + ImageTypes::Jpg() + ImageTypes::Png() + ImageTypes::Gif();
        section->Properties.Append(std::make_shared<claPropertyEditFileTextList>(
            selection, Translated("TextPropertyBulletPicture"), claStyle::KeyListPictureId,
            Base ? Base->Media.get() : nullptr, types, this, nullptr, claStyle::KeyListHasPicture));
    }
    // The font button records the groups the dialog touches straight into the text's marks.
    const std::shared_ptr<Dictionary> changed(mText, &text.SelectionChanged);
    // The pointer refers to a member of the text but shares ownership of mText, so the text stays
    // alive for as long as the button holds it.
    section->Properties.Append(std::make_shared<claPropertyEditButtonFontText>(
        selection, Translated("TextPropertyFontStyle"), text.SelectionFont, this, changed, Base, QString()));
    section->Properties.Append(std::make_shared<claPropertyEditButtonLinkText>(
        selection, Translated("TextPropertyHasLink"), text.SelectionLink, this, claStyle::KeyHasLink));
}
