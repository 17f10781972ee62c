/*
 * Keeps a project's font templates and their names in two maps under the same ids, and saves,
 * loads and copies them. Id 0 is the master: it exists from construction on, and all its groups
 * are forced on wherever it is created or read, because attribute lookups end there. Adding and
 * removing must touch both maps, since saving looks up a name for every font. Loading ends by
 * repairing circular references, which needs the complete set.
 */
#include "parts/claFontTemplates.h"

#include "parts/FontTemplateChoice.h"

#include "model/claDynamicVariables.h"
#include "parts/claFont.h"
#include "platform/BinaryStream.h"
#include "platform/DictionaryChanges.h"
#include "platform/LoadError.h"
#include "services/Multilingual.h"
#include "services/claPerformThread.h"

#include <vector>

namespace {

// Id, an empty PString and an empty variables record: the least bytes a record takes.
constexpr int64_t SmallestRecordSize = 4 + 1 + 4;

struct LoadedTemplate
{
    int32_t id;
    QString name;
    std::shared_ptr<claFont> font;
};

}

claFontTemplates::claFontTemplates(claProject* project)
    : Base(project)
{
    FontTemplate[0] = NewTemplateFont(0, std::make_shared<claDynamicVariables>(), project);
    FontName[0] = QString();
}

std::shared_ptr<claFont> claFontTemplates::NewTemplateFont(int32_t id, DynPtr bag, claProject* project)
{
    // The prefix is empty because each template has a bag to itself, so its keys cannot clash with
    // another font's.
    auto font = std::make_shared<claFont>(std::move(bag), QString(), project, true);
    if (id == 0)
        MakeMaster(*font);
    return font;
}

void claFontTemplates::MakeMaster(claFont& font)
{
    // The master ends every chain, so each of its groups counts.
    font.MasterFont = true;
    for (const char* key :
         {"FontEnabled", "ColorEnabled", "SizeEnabled", "StyleEnabled", "LineSpaceEnabled", "AlignmentEnabled"})
        font.Dyn->SetValue(QString::fromLatin1(key), true);
}

void claFontTemplates::Save(BinaryStream& stream) const
{
    // Load reads in this same order: the count, then id, name and variables for each template. An
    // id without a name makes at() throw.
    stream.WriteInt32(static_cast<int32_t>(FontTemplate.size()));
    for (const auto& [id, font] : FontTemplate) {
        stream.WriteInt32(id);
        stream.WritePString(FontName.at(id));
        font->Dyn->Save(stream);
    }
}

void claFontTemplates::Load(BinaryStream& stream)
{
    const int32_t count = stream.ReadInt32();
    // A record takes at least 9 bytes, so with 90 bytes left a count of 11 is refused before
    // anything is read for it.
    if (count > stream.BytesLeft() / SmallestRecordSize)
        throw LoadError(QStringLiteral("The font templates claim %1 entries but the data is too short.").arg(count));
    // Records are collected first, so a read that throws halfway leaves the existing templates as
    // they were.
    std::vector<LoadedTemplate> loaded;
    for (int32_t i = 0; i < count; ++i) {
        LoadedTemplate entry;
        entry.id = stream.ReadInt32();
        entry.name = stream.ReadPString();
        entry.font = std::make_shared<claFont>(std::make_shared<claDynamicVariables>(), QString(), Base, true);
        entry.font->Dyn->Load(stream);
        // A stored master with a disabled group would send lookups back into the templates.
        if (entry.id == 0)
            MakeMaster(*entry.font);
        loaded.push_back(entry);
        claPerformThread::Yield();
    }
    // Entries replace those with the same id and leave the others, so the constructor's master
    // stays if the data holds none. If an id occurs twice, the later record wins.
    for (const LoadedTemplate& entry : loaded) {
        FontName[entry.id] = entry.name;
        FontTemplate[entry.id] = entry.font;
    }
    // Runs only now because a template may follow one that comes later in the data.
    FontTemplateChoice::RepairChains(*this);
}

std::shared_ptr<claFont> claFontTemplates::GetFont(int32_t id) const
{
    const auto found = FontTemplate.find(id);
    return found == FontTemplate.end() ? nullptr : found->second;
}

int32_t claFontTemplates::AddFont(std::shared_ptr<claFont> font, const QString& name)
{
    int32_t largest = 0;
    for (const auto& entry : FontTemplate)
        largest = std::max(largest, entry.first);
    // Ids 0, 2 and 5 give 6; gaps are not filled. Starting from 0 means that a new template never
    // takes the master's id.
    const int32_t id = largest + 1;
    DictionaryChanges::Add();
    FontTemplate[id] = std::move(font);
    FontName[id] = name;
    return id;
}

void claFontTemplates::RemoveFont(int32_t id)
{
    // A run that followed it reads the master's values now.
    DictionaryChanges::Add();
    FontTemplate.erase(id);
    FontName.erase(id);
}

bool claFontTemplates::IsNameTaken(const QString& name, std::optional<int32_t> exceptId) const
{
    for (const auto& [id, existing] : FontName) {
        // An empty exceptId differs from every id, so all names are checked; a given one lets a
        // template keep its own name.
        if (id != exceptId && existing.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString claFontTemplates::GetDefaultTemplateName() const
{
    const QString base = Multilingual::GetString(QStringLiteral("FontTemplatesDefaultFontTemplateName"));
    QString name = base;
    // The plain name is tried first, then the name with 1, 2 and so on until one is free.
    for (int n = 1; IsNameTaken(name); ++n)
        name = base + u' ' + QString::number(n);
    return name;
}

bool claFontTemplates::IsNameValid(const QString& name, int32_t id) const
{
    if (name.contains(QChar(10)))
        return false;
    // Counts code points, so a character that QString stores as two units counts once.
    if (name.toUcs4().size() > MaximumNameLength)
        return false;
    if (name.isEmpty())
        return false;
    return !IsNameTaken(name, id);
}

std::shared_ptr<claFontTemplates> claFontTemplates::Duplicate(claProject* project) const
{
    auto copy = std::make_shared<claFontTemplates>(project);
    copy->FontName = FontName;
    for (const auto& [id, font] : FontTemplate) {
        // The ids stay the same, so the "TemplateFont" numbers in the copied bags still point to
        // the right templates. Each bag is duplicated to keep edits in one project out of the
        // other.
        copy->FontTemplate[id] = NewTemplateFont(id, font->Dyn->Duplicate(), project);
        claPerformThread::Yield();
    }
    return copy;
}
