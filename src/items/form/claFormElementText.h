/*
 * Describes the form element behind a one-line input: a preset value and two flags, with overrides
 * for drawing, editing, exporting and storing them.
 */
#pragma once

#include "items/form/claFormElement.h"

// A single-line text field, shown as a password field or checked as an e-mail address.
class claFormElementText : public claFormElement
{
public:
    // Starts the record that Event_Save writes.
    static inline const QString Tag = QStringLiteral("text");

    QString Value;
    bool Password = false;
    // Makes the element a candidate for claItemForm::ReplyEmailField, whatever Password says.
    bool Email = false;

protected:
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom) override;
    void Event_EditBuild(claFormEditFields& dialog) override;
    void Event_EditOK(const claFormEditFields& dialog) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString& labelClass) override;
    QString Event_Save(const QString& common) const override;
    std::shared_ptr<claFormElement> Event_Duplicate() const override;
    void Event_Load(const QString& kindPart) override;
    int32_t Event_CalculateHeight() override { return FieldHeight; }

private:
    static constexpr int32_t FieldHeight = 22;
};
