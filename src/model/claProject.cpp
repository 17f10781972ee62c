#include "model/claProject.h"

#include "parts/claFontTemplates.h"

claProject::claProject()
    : FontTemplates(std::make_shared<claFontTemplates>(this))
{
}

claProject::~claProject() = default;
