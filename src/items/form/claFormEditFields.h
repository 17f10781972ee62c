#pragma once

#include <QList>
#include <QString>
#include <cstdint>

// What the element dialog shows and gives back: the common fields, the page of the element's
// kind and that page's controls. Heights are texts as typed; the kinds read their numbers.
struct claFormEditFields
{
    // The pages of the dialog's kind panel.
    enum Page : int32_t { NoPage = 0, SelectPage = 1, TextPage = 2, TextareaPage = 3, CheckboxPage = 4 };

    struct Option
    {
        QString Value;
        QString DisplayValue;
        bool Selected = false;
        bool operator==(const Option&) const = default;
    };

    QString Title;
    int32_t KindPage = NoPage;
    QString Name;
    QString DisplayName;
    bool Required = false;
    // Text field.
    QString TextValue;
    bool TextPassword = false;
    bool TextEmail = false;
    // Text area.
    QString TextareaText;
    QString TextareaHeight;
    // Check box.
    bool CheckboxChecked = false;
    // Selection.
    int32_t SelectKind = 0;
    QString SelectHeight;
    bool SelectMultiple = false;
    QList<Option> SelectOptions;
};
