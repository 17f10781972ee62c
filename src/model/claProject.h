#pragma once

#include <memory>

class claFontTemplates;

// The root of one document. Parts refer back to it by plain pointer, so a project never
// moves or copies: copies are made by duplicating its contents into a new project.
class claProject
{
public:
    claProject();
    ~claProject();
    claProject(const claProject&) = delete;
    claProject& operator=(const claProject&) = delete;

    std::shared_ptr<claFontTemplates> FontTemplates;
    // Set while a file of format version 2 or lower is read: fonts made meanwhile keep
    // every stored value as their own.
    bool OpenOldFontHack = false;
};
