#pragma once

#include "model/claDynamicVariables.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

class BinaryStream;
class claFont;
class claProject;

// The project's named font templates. Id 0 is the master: every group enabled, empty
// name, never removed; it ends every chain of inheritance. Both maps hold the same ids
// and enumerate in ascending id order, so the master comes first.
class claFontTemplates
{
public:
    // The templates of a new project: the master alone.
    explicit claFontTemplates(claProject* project);
    claFontTemplates(const claFontTemplates&) = delete;
    claFontTemplates& operator=(const claFontTemplates&) = delete;

    std::map<int32_t, std::shared_ptr<claFont>> FontTemplate;
    claProject* Base;
    std::map<int32_t, QString> FontName;

    static constexpr int MaximumNameLength = 50;

    void Save(BinaryStream& stream) const;
    // Reads a font templates block; a damaged block throws LoadError and changes nothing.
    void Load(BinaryStream& stream);
    std::shared_ptr<claFont> GetFont(int32_t id) const;
    // Stores the font under the largest id present plus one and returns that id.
    int32_t AddFont(std::shared_ptr<claFont> font, const QString& name);
    void RemoveFont(int32_t id);
    QString GetDefaultTemplateName() const;
    bool IsNameValid(const QString& name, int32_t id) const;
    // A deep copy belonging to project; it shares no font and no bag with this one.
    std::shared_ptr<claFontTemplates> Duplicate(claProject* project) const;

private:
    // A template font over a bag of its own; id 0 becomes the master.
    static std::shared_ptr<claFont> NewTemplateFont(int32_t id, DynPtr bag, claProject* project);
    static void MakeMaster(claFont& font);
    // Whether a template other than exceptId bears name (letter case ignored).
    bool IsNameTaken(const QString& name, std::optional<int32_t> exceptId = std::nullopt) const;
};
