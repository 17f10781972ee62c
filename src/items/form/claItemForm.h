#pragma once

#include "items/form/claFormElement.h"
#include "pages/claPageItem.h"
#include "platform/OneBasedList.h"

#include <QImage>
#include <QRect>
#include <Qt>
#include <memory>

class QMimeData;
class EditorHost;
class claFont;
class claBackground;

// The page item that puts an HTML form on a page: an ordered list of form elements, sent by
// e-mail through a mailer script the build writes (type 0) or to an address of the user's
// choice (type 1). The element list is stored in the bag's "Elements" as element records.
// In item edit mode the form's own palette adds elements, drags move them, the close widget
// deletes one and a double click opens its dialog; one undo step covers the whole stay.
class claItemForm : public claPageItem
{
public:
    static inline const QString ElementsKey = QStringLiteral("Elements");
    static inline const QString FormTypeKey = QStringLiteral("Type");
    static inline const QString EmailKey = QStringLiteral("Email");
    static inline const QString ReplyEmailKey = QStringLiteral("ReplyEmail");
    static inline const QString EmailSubjectKey = QStringLiteral("EmailSubject");
    static inline const QString AddressKey = QStringLiteral("Address");
    static inline const QString MethodKey = QStringLiteral("Method");
    static inline const QString MarginHorizontalKey = QStringLiteral("MarginHorizontal");
    static inline const QString HasSendButtonKey = QStringLiteral("HasSendButton");
    static inline const QString SendButtonCaptionKey = QStringLiteral("SendButtonCaption");
    static inline const QString HasResetButtonKey = QStringLiteral("HasResetButton");
    static inline const QString ResetButtonCaptionKey = QStringLiteral("ResetButtonCaption");
    static inline const QString SendPageSentMessageKey = QStringLiteral("SendPageSentMessage");
    static inline const QString SendPageErrorMessageKey = QStringLiteral("SendPageErrorMessage");
    static inline const QString SendPageButtonCaptionKey = QStringLiteral("SendPageButtonCaption");
    static inline const QString DisplayPrefix = QStringLiteral("Display");
    static inline const QString SendPagePrefix = QStringLiteral("SendPage");
    // Values of FormTypeKey.
    static constexpr int32_t SentByMailer = 0;
    static constexpr int32_t SentToAddress = 1;

    claItemForm();
    ~claItemForm() override;

    // The name of the e-mail text element that ReplyEmail names, spelt as the element spells
    // it: the element of exactly that name, else the first whose name differs only in letter
    // case; a null text when there is none.
    QString ReplyEmailField() const;
    // Empties ReplyEmail when it names no e-mail text element (letter case ignored).
    void ClearNotExistingEmailElements();
    // Puts element at the end of the list, owned by this form.
    void AppendElement(const FormElementPtr& element);

    // Painters of the editor look; pictures at their own size whatever the zoom.
    int32_t DrawButton(QPainter& g, int32_t x, int32_t y, double zoom, const QString& caption);
    void DrawField(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom, const QString& text,
                   bool lineMode);
    void DrawPopupMenu(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom, const QString& text);
    void DrawCkeckbox(QPainter& g, int32_t x, int32_t y, double zoom, const QString& caption, bool checked);
    // The 1-based element under x, y of the last drawing (on its close widget only when asked); 0 for none.
    int32_t GetIndexFromMousePosition(int32_t x, int32_t y, bool onCloseWidget) const;
    void DrawRadio(QPainter& g, int32_t x, int32_t y, double zoom, const QString& caption, bool selected);
    void EditElement(int32_t index);
    void DeleteElement(int32_t index);
    void CheckCursor(int32_t x, int32_t y);

    // Measures with the label font: its size, line space and string widths.
    int32_t DisplaySize() const;
    int32_t DisplayLineSpace() const;
    double DisplayLineSpaceExact() const;
    int32_t DisplayStringWidth(const QString& text) const;
    int32_t Margin() const;

    bool IsEditing() const { return Edit; }
    bool HasEdits() const { return ItemEdited; }
    int32_t MovedElement() const { return DragDontDraw; }
    int32_t MoveTarget() const { return DragSpace; }

    OneBasedList<FormElementPtr> Element;
    QImage FormButtonPicture;
    QImage FormPopupPicture;
    QImage FormCheckboxPicture;
    QImage FormRadioPicture;
    std::shared_ptr<claFont> DisplayFont;
    std::shared_ptr<claFont> SendPageFont;
    std::unique_ptr<claBackground> SendPageBackground;
    // Entries for the mailer script, filled by every export.
    QString ExportFieldType;
    QString ExportFieldName;
    QString ExportFieldDisplayName;
    QString ExportFieldRequired;

protected:
    void Event_Construct() override;
    PageItemPtr Event_Duplicate(claProject* project, claMedia* source, claMedia* target) override;
    void Event_BuildPropertiesSelected(claProperties& inspector) override;
    bool Event_EditActivate(int32_t x, int32_t y) override;
    bool Event_EditDeactivate(int32_t x, int32_t y) override;
    void Event_BuildTools(claTools& palette) override;
    void Event_DropObject(const QMimeData* drag, int32_t action) override;
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override;
    bool Event_DoubleClick(int32_t x, int32_t y) override;
    bool Event_MouseDown(int32_t x, int32_t y) override;
    void Event_MouseDrag(int32_t x, int32_t y) override;
    void Event_SetBase(claProject* project) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t left,
                      int32_t top) override;
    void Event_UseMedia(Dictionary& used) override;
    void Event_Save() override;
    void Event_Load() override;
    bool Event_IsEditable() override { return true; }
    void Event_ConstructContexualMenu(claContextMenu& menu, int32_t x, int32_t y) override;
    bool Event_DragEnter(const QMimeData* drag, int32_t action) override;
    bool Event_DragOver(int32_t x, int32_t y, const QMimeData* drag, int32_t action) override;
    void Event_DragExit(const QMimeData* drag, int32_t action) override;
    void Event_MouseMove(int32_t x, int32_t y) override;
    void Event_CalculateMinMax() override;
    void Event_BuildItemProperties(claProperties& inspector) override;

    // Reports a change of the elements to the editor.
    void Edited();

private:
    // Editing.
    EditorHost* Editor() const;
    void SetCursor(Qt::CursorShape shape) const;
    void Refresh() const;
    // The first free number n of the default names (1 .. count + 1).
    int32_t FreeDefaultNumber() const;
    void DropNewElement();
    void FinishMove();
    // The moved element's index of a move drag; 0 when the drag carries none that is valid.
    int32_t MoveIndexOf(const QMimeData* drag) const;
    // The close widget's rectangle on the row with top t.
    QRect CloseWidgetRect(int32_t rowTop) const;
    // A check box or radio picture (off above, on below) with its caption.
    void DrawToggle(QPainter& g, int32_t x, int32_t y, const QImage& picture, const QString& caption, bool on);

    // Export.
    QString StartTag(claHtmlFile& file, claCreateWebsite& website, std::unique_ptr<class claFormMailer>& mailer);
    QString ButtonsMarkup(claCreateWebsite& website) const;

    // Inspector.
    void AppendReplyRow(class claPropertyEditSection& section);

    bool Edit = false;
    bool ItemEdited = false;
    int32_t DragSpace = 0;
    int32_t DragDontDraw = 0;
};
