#pragma once

#include "services/App.h"
#include "model/claProject.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"

#include <QStringList>

// A font over a fresh bag of its own in the given project.
inline std::shared_ptr<claFont> NewFont(claProject* project, bool hasParagraph = true, const QString& prefix = {})
{
    return std::make_shared<claFont>(std::make_shared<claDynamicVariables>(), prefix, project, hasParagraph);
}

// A template font added to the project, its groups enabled as given.
inline int32_t AddTemplate(claProject& project, const QString& name, int size, int32_t followsTemplate = 0)
{
    auto font = NewFont(&project);
    font->Dyn->SetValue(QStringLiteral("SizeEnabled"), true);
    font->Dyn->SetValue(QStringLiteral("Size"), size);
    font->Dyn->SetValue(QStringLiteral("TemplateFont"), followsTemplate);
    return project.FontTemplates->AddFont(font, name);
}

// Replaces the set of installed families for one test and restores it afterwards.
class InstalledFonts
{
public:
    explicit InstalledFonts(const QStringList& families)
        : mSaved(App::Fonts())
    {
        App::Fonts().Clear();
        for (const QString& family : families)
            App::Fonts().SetValue(family, true);
    }
    ~InstalledFonts() { App::Fonts() = mSaved; }

private:
    Dictionary mSaved;
};
