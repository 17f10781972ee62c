/*
 * Describes the form element behind a multi-line input: a preset text and an adjustable height,
 * with overrides for drawing, editing, exporting and storing them.
 */
#pragma once

#include "items/form/claFormElement.h"

// A multi-line text field with a preset text and a height in pixels.
class claFormElementTextarea : public claFormElement
{
public:
    static inline const QString Tag = QStringLiteral("textarea");

    QString Text;
    // Used unchanged for drawing and measuring; the export rule takes 4 off.
    int32_t Height = 0;

protected:
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom) override;
    void Event_EditBuild(claFormEditFields& dialog) override;
    void Event_EditOK(const claFormEditFields& dialog) override;
    // Replaces the initial 0; exported, 100 becomes "height: 96px;".
    void Event_Construct() override { Height = 100; }
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString& labelClass) override;
    std::shared_ptr<claFormElement> Event_Duplicate() const override;
    void Event_Load(const QString& kindPart) override;
    QString Event_Save(const QString& common) const override;
    int32_t Event_CalculateHeight() override { return Height; }
};
