#pragma once

#include "build/BuildTestSupport.h"
#include "items/form/claFormElementCheckbox.h"
#include "items/form/claFormElementSelect.h"
#include "items/form/claFormElementText.h"
#include "items/form/claFormElementTextarea.h"
#include "items/form/claItemForm.h"
#include "model/claProject.h"
#include "pages/RecordingEditor.h"

#include <QString>
#include <gtest/gtest.h>

// The separators of element records, spelt out.
inline const QString VT = QStringLiteral("\x0b");
inline const QString FF = QStringLiteral("\x0c");
inline const QString CR = QStringLiteral("\r");
inline const QString SO = QStringLiteral("\x0e");
inline const QString LF = QStringLiteral("\n");

inline std::shared_ptr<claFormElementText> TextElement(const QString& name, const QString& label, bool email = false)
{
    auto element = claFormElement::New<claFormElementText>();
    element->Name = name;
    element->DisplayName = label;
    element->Email = email;
    return element;
}

inline std::shared_ptr<claFormElementSelect> SelectElement(const QString& name, int32_t kind,
                                                           const QList<claFormEditFields::Option>& options)
{
    auto element = claFormElement::New<claFormElementSelect>();
    element->Name = name;
    element->DisplayName = name;
    element->Kind = kind;
    element->RemoveOptions();
    for (const auto& option : options)
        element->AddOption(option.Value, option.DisplayValue, option.Selected);
    return element;
}

// The label font at 12 pixels with a line space of 5, whatever the templates say.
inline void FixLabelFont(claItemForm& form)
{
    for (const char* key : {"DisplaySizeEnabled", "DisplayLineSpaceEnabled", "DisplayFontEnabled"})
        form.Bag().SetValue(QLatin1String(key), true);
    form.Bag().SetValue(QStringLiteral("DisplaySize"), 12);
    form.Bag().SetValue(QStringLiteral("DisplayLineSpace"), 5);
}

// A form of a project with a recording editor, its label font fixed at 12 pixels with a line
// space of 5, and no elements.
class FormFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        LoadEnglish();
        mForm = claPageItem::New<claItemForm>(&mProject, std::make_shared<claDynamicVariables>());
        FixLabelFont(*mForm);
        mForm->Element.Clear();
    }
    // Names of the elements in order, joined by blanks.
    QString Names() const
    {
        QStringList names;
        for (const FormElementPtr& element : mForm->Element)
            names << element->Name;
        return names.join(QLatin1Char(' '));
    }

    PreferencesGuard mPreferences;
    RecordingEditor mEditor;
    claProject mProject{&mEditor};
    std::shared_ptr<claItemForm> mForm;
};
