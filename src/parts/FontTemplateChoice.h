#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class claFontTemplates;

// Which font templates a font may follow. A template never follows itself or a template that
// follows it, directly or through others, so template references cannot run in a circle.
class FontTemplateChoice
{
public:
    struct Row
    {
        QString text;
        int32_t tag = 0;
        bool separator = false;
    };

    // The first row of the pop-up: the master template, tag 0.
    static Row MasterRow();
    // The rows of the font dialog's template pop-up: the master (tag 0), then, after a separator,
    // every template the edited font may follow, in ascending id. editedTemplate is the id of the
    // template being edited, 0 for any other font.
    static std::vector<Row> Rows(const claFontTemplates& templates, int32_t editedTemplate);

    // Whether following TemplateFont from template id leads to target (never through id 0). A chain
    // that names a missing template, or circles without reaching target, does not.
    static bool ChainReaches(const claFontTemplates& templates, int32_t id, int32_t target);

    // Makes every template that follows itself, directly or in a circle, follow the master
    // instead; each circle is broken at its smallest id. Answers whether anything changed.
    static bool RepairChains(claFontTemplates& templates);
};
