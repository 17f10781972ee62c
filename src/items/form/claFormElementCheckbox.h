/*
 * Declares the form element kind for a single yes or no answer, which replaces the base class's
 * separate caption row with a caption of its own.
 */
#pragma once

#include "items/form/claFormElement.h"

// A check box with its caption beside it, ticked or not when the page opens.
class claFormElementCheckbox : public claFormElement
{
public:
    // Opens the saved record and is what FromRecord compares, so a changed text would leave
    // existing records without a kind.
    static inline const QString Tag = QStringLiteral("checkbox");

    bool Checked = false;

protected:
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom) override;
    void Event_EditBuild(claFormEditFields& dialog) override;
    void Event_EditOK(const claFormEditFields& dialog) override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString& labelClass) override;
    std::shared_ptr<claFormElement> Event_Duplicate() const override;
    QString Event_Save(const QString& common) const override;
    void Event_Load(const QString& kindPart) override;
    int32_t Event_CalculateHeight() override;
    int32_t Event_CalculateWidth() override;
    bool HasCaptionRow() const override { return false; }
};
