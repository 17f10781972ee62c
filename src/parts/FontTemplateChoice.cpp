/*
 * Lists the templates a font may follow and breaks circles among them. Both tasks rest on
 * ChainReaches, which walks the stored TemplateFont ids from template to template. Id 0 is the
 * master template and ends every chain.
 */
#include "parts/FontTemplateChoice.h"

#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "services/Multilingual.h"

namespace {

const QString TemplateFontKey = QStringLiteral("TemplateFont");

int32_t FollowedTemplate(const claFont& font)
{
    return font.Bag().IntegerValue(font.Key(TemplateFontKey));
}

}

bool FontTemplateChoice::ChainReaches(const claFontTemplates& templates, int32_t id, int32_t target)
{
    const std::shared_ptr<claFont> start = templates.GetFont(id);
    if (!start)
        return false;
    // The walk begins at the followed id and not at the start itself, so passing the same id as
    // target asks whether the template lies on a circle.
    int32_t reference = FollowedTemplate(*start);
    // A circle that misses target would run for ever; no honest chain is longer than the map.
    for (size_t steps = 0; reference != 0 && steps <= templates.FontTemplate.size(); ++steps) {
        if (reference == target)
            return true;
        const std::shared_ptr<claFont> next = templates.GetFont(reference);
        if (!next)
            return false;
        reference = FollowedTemplate(*next);
    }
    return false;
}

FontTemplateChoice::Row FontTemplateChoice::MasterRow()
{
    return {Multilingual::GetString(QStringLiteral("FontTemplatesMasterTemplate")), 0, false};
}

std::vector<FontTemplateChoice::Row> FontTemplateChoice::Rows(const claFontTemplates& templates,
                                                               int32_t editedTemplate)
{
    std::vector<Row> rows{MasterRow()};
    for (const auto& [id, font] : templates.FontTemplate) {
        // If template 3 follows 2, offering 3 while 2 is edited would allow a circle. With
        // editedTemplate 0 no chain matches, because 0 ends the walk.
        if (id == 0 || id == editedTemplate || ChainReaches(templates, id, editedTemplate))
            continue;
        // Added only ahead of the first template, so a list with the master alone has no
        // separator.
        if (rows.size() == 1)
            rows.push_back({QString(), 0, true});
        rows.push_back({templates.FontName.at(id), id, false});
    }
    return rows;
}

bool FontTemplateChoice::RepairChains(claFontTemplates& templates)
{
    bool repaired = false;
    for (const auto& [id, font] : templates.FontTemplate) {
        // Clearing one link opens the circle: when 4 and 5 follow each other, the one visited
        // first is reset and the other keeps its link.
        if (id != 0 && ChainReaches(templates, id, id)) {
            font->Bag().SetValue(font->Key(TemplateFontKey), 0);
            repaired = true;
        }
    }
    return repaired;
}
