#pragma once

#include <QString>
#include <functional>
#include <memory>

class Dictionary;
class claFont;
class claFontTemplates;

// The dialogs that the inspector's button rows open. The user interface sets them, tests set
// answers; a row whose dialog is not set does nothing.
class InspectorDialogs
{
public:
    // Edits text (code, or a meta-tag list); true when the user confirmed, and text then holds
    // the new value.
    using TextEditor = std::function<bool(QString& text)>;
    // Edits a font; changed collects the groups the user touched; true when confirmed.
    using FontEditor = std::function<bool(claFont& font, Dictionary* changed)>;
    using FontTemplatesEditor = std::function<void(const std::shared_ptr<claFontTemplates>& templates)>;

    static inline TextEditor EditCode;
    static inline TextEditor EditMetaTags;
    static inline FontEditor EditFont;
    static inline FontTemplatesEditor EditFontTemplates;
};
