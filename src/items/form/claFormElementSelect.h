#pragma once

#include "items/form/claFormElement.h"
#include "platform/OneBasedList.h"

// A choice among options, shown as a list, a pop-up menu or a group of radio buttons. Option i
// is OptionValue(i) (sent), OptionDisplayValue(i) (shown) and OptionSelected(i) (preselected);
// the three lists always have the same length.
class claFormElementSelect : public claFormElement
{
public:
    static inline const QString Tag = QStringLiteral("select");
    static constexpr int32_t ListKind = 0;
    static constexpr int32_t PopupKind = 1;
    static constexpr int32_t RadioKind = 2;

    void AddOption(const QString& value, const QString& displayValue, bool selected);
    void RemoveOptions();
    int32_t OptionCount() const { return OptionValue.Count(); }

    int32_t Height = 0;
    OneBasedList<bool> OptionSelected;
    int32_t Kind = ListKind;
    OneBasedList<QString> OptionValue;
    OneBasedList<QString> OptionDisplayValue;
    bool Multiple = false;

protected:
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, double zoom) override;
    void Event_EditBuild(claFormEditFields& dialog) override;
    void Event_Construct() override;
    void Event_EditOK(const claFormEditFields& dialog) override;
    std::shared_ptr<claFormElement> Event_Duplicate() const override;
    void Event_Load(const QString& kindPart) override;
    QString Event_Save(const QString& common) const override;
    void Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, const QString& labelClass) override;
    int32_t Event_CalculateHeight() override;
    int32_t Event_CalculateWidth() override;
    // One id for a list or menu, one a radio (name and value); a radio group's caption points at
    // its first radio, as a label needs an existing id.
    QStringList IdSources() const override;

private:
    void CopyOptionsFrom(const claFormElementSelect& source);
    void ExportMenu(claHtmlFile& file, claCreateWebsite& website, int32_t width);
    void ExportRadios(claHtmlFile& file, claCreateWebsite& website, const QString& labelClass);
    // One radio row's height: the larger of the text size and half the radio picture, plus the line space.
    double RadioStep(int32_t textSize) const;
};
