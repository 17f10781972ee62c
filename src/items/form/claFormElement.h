#pragma once

#include "items/form/claFormEditFields.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;
class claCreateWebsite;
class claHtmlFile;
class claItemForm;

// One element of a form item: a field with its name in the sent form, the label shown with
// it and whether it must be filled in. The kinds add their own fields and answer the events.
class claFormElement
{
public:
    // Runs the element dialog on the fields; true when the user confirmed them.
    using Dialog = std::function<bool(claFormEditFields&)>;

    virtual ~claFormElement() = default;

    // A new element of kind T with its kind's defaults and no form yet.
    template <typename T>
    static std::shared_ptr<T> New()
    {
        auto element = std::make_shared<T>();
        element->Constructor();
        return element;
    }
    // A new element read from a record; none for a record of no known kind.
    static std::shared_ptr<claFormElement> FromRecord(const QString& record);
    // The element dialog, installed by the application.
    static void SetDialog(Dialog dialog);

    void Constructor() { Event_Construct(); }
    // Draws the block (caption row, control, margin) at x, y and leaves its height in DrawHeight.
    void CallUpdate(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom);
    // Fills the dialog, runs it and, when confirmed, takes its values; true then.
    bool Edit();
    void CallExport(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString& labelClass);
    QString GetCaption() const;
    QString CallSave() const;
    void CallLoad(const QString& record);
    std::shared_ptr<claFormElement> callDuplicate() const;
    int32_t GetHeight();
    int32_t GetWidth();

    int32_t DrawY = 0;
    int32_t DrawHeight = 0;
    QString DisplayName;
    QString Name;
    bool Required = false;
    claItemForm* Parent = nullptr;
    // The ids of the current export, made from IdSources valid and unique on the page; the name
    // attribute keeps the name as the user wrote it.
    QStringList ExportIds;

protected:
    virtual void Event_Update(QPainter&, int32_t, int32_t, int32_t, double) {}
    virtual void Event_EditBuild(claFormEditFields&) {}
    virtual void Event_EditOK(const claFormEditFields&) {}
    virtual void Event_Construct() {}
    virtual void Event_Export(claHtmlFile&, claCreateWebsite&, int32_t, const QString&) {}
    virtual QString Event_Save(const QString&) const { return {}; }
    virtual void Event_Load(const QString&) {}
    virtual std::shared_ptr<claFormElement> Event_Duplicate() const { return nullptr; }
    virtual int32_t Event_CalculateHeight() { return 0; }
    virtual int32_t Event_CalculateWidth() { return 0; }
    // What the element's ids are made from, in order; the caption's label points at the first.
    virtual QStringList IdSources() const { return {Name}; }
    // A check box draws its caption beside the box, so its block has no caption row.
    virtual bool HasCaptionRow() const { return true; }

    // The form that holds the element; none throws.
    claItemForm& Form() const;
    // Appends one entry to the form's type list for the mailer script.
    void AddExportType(const QString& word) const;

private:
    static Dialog& TheDialog();
};

using FormElementPtr = std::shared_ptr<claFormElement>;
