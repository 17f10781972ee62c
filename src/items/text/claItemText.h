#pragma once

#include "build/claExportPreparation.h"
#include "build/claNewsFeedEntry.h"
#include "pages/claPageItem.h"

#include <QByteArray>
#include <QString>
#include <Qt>
#include <memory>
#include <optional>
#include <utility>

class claStyledText;
class TextEditingHost;
class claPropertyEditSection;

// The page item that holds styled text. Its text works over the item's own bag, so the link
// style the text keeps there is stored, loaded and copied with the item; the bag's "Text" holds
// the styled text string of the last save (the plain placeholder before the first, nothing
// between opening and saving).
//
// Editing (item edit mode) takes keys as one-character strings, the editor part's key codes for
// keys that type nothing. The keys move as in Qt's own text fields: Home and End to the ends of
// the drawn line, Ctrl+Home and Ctrl+End (and Ctrl+Up, Ctrl+Down) to the ends of the text,
// Ctrl+Left and Ctrl+Right by words, Page Up and Page Down by the height of the view; Shift with
// any of them extends the selection. The caret and deletion move over whole characters.
class claItemText : public claPageItem, public claNewsFeedEntry, public claExportPreparation
{
public:
    static inline const QString KeyText = QStringLiteral("Text");
    static inline const QString KeyRenderAsPicture = QStringLiteral("RenderAsPicture");
    static inline const QString KeyAddToRssFeed = QStringLiteral("AddToRssFeed");
    static inline const QString KeyFeedEntryTitle = QStringLiteral("FeedEntryTitle");
    static inline const QString KeyFeedEntryPublishDate = QStringLiteral("FeedEntryPublishDate");
    // The clipboard type of styled text; its data are the styled text string as UTF-8.
    static inline const QString StyledTextMimeType = QStringLiteral("application/x-pavlune-pvtx");
    // The name of the rendered text's picture in the media folder.
    static inline const QString RenderedTextName = QStringLiteral("rendered_text.png");


    claItemText() = default;

    // The whole text without markup, paragraphs ended by a single CR.
    QString GetFeedText() override;
    // The text's runs of a text written as HTML; a text rendered as a picture is drawn in its export.
    void PrepareExport(claCreateWebsite& website) override;
    // Lets go of a text read for the build only.
    void FinishExport() override;
    // A key with the modifiers held; Event_KeyDown takes those of the key being handled.
    bool PressKey(const QString& key, Qt::KeyboardModifiers modifiers);

    claStyledText& TheText() const;
    // Applies the selection's attributes of group to the selected text (the inspector rows and
    // the Format menu set them in the text's SelectionDyn first). An empty group applies the
    // groups already marked in the text's SelectionChanged, as the font dialog leaves them.
    void ApplySelectionStyle(const QString& group);

    // Caret moves over the lines of the last drawing and the words of the text.
    int32_t GetNextLineStart(int32_t position) const;
    int32_t GetLastLineStart(int32_t position) const;
    // Home and End: the start of the line the caret stands in, and its end before the blank or
    // paragraph end at which the line breaks (the end of the text on the last line).
    int32_t GetLineStart(int32_t position) const;
    int32_t GetLineEnd(int32_t position) const;
    int32_t GetLastLine(int32_t position) const;
    int32_t GetNextLine(int32_t position) const;
    int32_t GetLastWord(int32_t position) const;
    int32_t GetNextWord(int32_t position) const;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    PageItemPtr Event_DuplicateOver(PageItemPtr earlier, claProject* project, claMedia* source,
                                    claMedia* target) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    void Event_SetBase(claProject* project) override;
    void Event_Load() override;
    void Event_Save() override;
    void Event_UseMedia(Dictionary& used) override;
    bool Event_IsEditable() override { return true; }
    QVariant Event_GetEditState() const override;
    bool Event_SetEditState(const QVariant& state) override;
    QVariant Event_GetEditStateBeforeStep() const override;
    std::optional<QRect> Event_GetCaretBox() const override;
    // The lines the characters that differ stand in, when nothing else of the item differs.
    std::optional<QRect> Event_ChangedSince(const claPageItem& before) const override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    void Event_BuildItemProperties(claProperties& inspector) override;

    bool Event_EditActivate(int32_t x, int32_t y) override;
    bool Event_EditDeactivate(int32_t x, int32_t y) override;
    bool Event_KeyDown(const QString& key) override;
    bool Event_MouseDown(int32_t x, int32_t y) override;
    void Event_MouseDrag(int32_t x, int32_t y) override;
    void Event_MouseMove(int32_t x, int32_t y) override;
    void Event_MouseExit() override;
    bool Event_DoubleClick(int32_t x, int32_t y) override;
    void Event_EnableMenuItems() override;
    bool Event_MenuEditSelectAll() override;
    bool Event_MenuEditDeselectAll() override;
    bool Event_MenuEditClear() override;
    bool Event_MenuEditCopy() override;
    bool Event_MenuEditCut() override;
    bool Event_MenuEditPaste() override;

private:
    // What the text is made of at first use. An opened item keeps the styled text string it
    // was saved with, as UTF-8 (the bag holds no copy meanwhile), and an untouched one saves
    // it back as it was: opening a project makes no runs, so it stays quick and small. A new
    // item starts with the plain placeholder. A build reads an unread text for itself only
    // (mText made, mPending still StyledText) until FinishExport; any other use keeps it.
    enum class Pending { Nothing, PlainText, StyledText };
    mutable std::shared_ptr<claStyledText> mText;
    mutable QString mPendingPlain;
    mutable QByteArray mPendingStyled;
    mutable Pending mPending = Pending::Nothing;
    // What the build worked out ahead for the export of an unread text, over a text that holds
    // none of its runs; kept past its export for FinishExport to free off the GUI thread.
    std::shared_ptr<claStyledText> mExported;

    // Editing.
    // The text's edit state: its selection, anchor then caret.
    using Selection = std::pair<int32_t, int32_t>;
    Selection CurrentSelection() const;
    TextEditingHost* EditingHost() const;
    void UpdateSelection() const;
    void SetSaveChanges() const;
    // Records the text's changes since the last step as an undo step, which an undo takes back to
    // the selection before; a step of a run (not 0) takes the place of the run's previous step.
    void RecordEdit(quint64 run, const Selection& before);
    // Typing and deleting each make a run of their own, which any other action ends. before is
    // the selection before this change.
    void RecordTyping(bool deleting, const Selection& before);
    void EndTypingRun() { mTypingRun = 0; }
    // A change that is a step of its own, the end of any typing run.
    void RecordStep(const Selection& before)
    {
        EndTypingRun();
        RecordEdit(0, before);
    }
    // The caret after an arrow key, Home, End, Page Up or Page Down.
    int32_t MovedCaret(int code, Qt::KeyboardModifiers modifiers) const;
    // The caret a view's height up (direction -1) or down (1), as near its place across as the
    // line there allows.
    int32_t CaretAPageAway(int32_t caret, int32_t direction) const;
    // A box of the text's layout, laid out as at 100 % from the content corner, as the canvas
    // shows it.
    QRect OnCanvas(const QRect& box) const;
    // The first offset an editing key changes.
    int32_t EditStart(int code) const;
    // Whether the last drawing laid the text out as the canvas shows it now, so that an edit
    // can lay it out again from there and repaint only what it changed.
    bool DrawnAsShown() const;
    void TypeCharacter(const QString& key, int code, Qt::KeyboardModifiers modifiers, const Selection& before);

    // A copy whose text takes over the runs of earlier's text that are as this text's.
    PageItemPtr DuplicateOver(std::shared_ptr<claItemText> earlier, claProject* project, claMedia* source,
                              claMedia* target);

    // Export.
    // The text a build writes: an unread text is read, but stays unread for everything else.
    claStyledText& TextForExport() const;
    std::shared_ptr<claStyledText> ReadStyledText(const QByteArray& packed) const;
    // A text that holds none of the unread text's runs, with the export of them worked out.
    std::shared_ptr<claStyledText> PreparedUnreadText(claCreateWebsite& website) const;
    void ExportPicture(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height);

    // Inspector.
    bool ShownPageHasFeed() const;
    void AppendFeedRows(claPropertyEditSection& section);

    bool mEditing = false;
    quint64 mTypingRun = 0;
    bool mTypingDeletes = false;
    // The selection before the typing run's first change.
    Selection mRunStart;
    // The selection before the change being recorded, while it asks for its undo step.
    std::optional<Selection> mStepStart;
};
