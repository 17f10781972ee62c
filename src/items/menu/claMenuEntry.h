#pragma once

#include "model/claItemPart.h"

#include <array>
#include <memory>
#include <optional>

class claBackground;
class claBorder;
class claCreateWebsite;
class claEffects;
class claFont;
class claHtmlFile;
class claMedia;
class claPadding;

// The look shared by the entries of one level of a navigation menu: size, text alignment,
// background, border, padding and font, with hover, active and visited variants of the four
// parts under the prefix followed by "Hover", "Active" or "Visited".
class claMenuEntry : public claItemPart
{
public:
    static inline const QString WidthKey = QStringLiteral("Width");
    static inline const QString HeightKey = QStringLiteral("Height");
    static inline const QString AlignmentKey = QStringLiteral("Alignment");
    static inline const QString PaddingTopKey = QStringLiteral("PaddingTop");
    static inline const QString HoverChangeBackgroundKey = QStringLiteral("HoverChangeBackground");
    static inline const QString ActiveChangeBackgroundKey = QStringLiteral("ActiveChangeBackground");
    // The effects state whose look the current entry shows.
    static inline const QString ActiveState = QStringLiteral("Active");
    static constexpr int32_t DefaultWidth = 200;
    static constexpr int32_t DefaultHeight = 30;

    // The four parts that draw or style one entry in one state.
    struct Look
    {
        claBackground* Background;
        claPadding* Padding;
        claBorder* Border;
        claFont* Font;
    };

    claMenuEntry(DynPtr dyn, const QString& prefix, claProject* project);
    ~claMenuEntry() override;

    int32_t Width() const;
    int32_t Height() const;
    int32_t Alignment() const;
    // The look of a state ("Hover", "Active", "Visited"; "" for the plain link): the entry's own
    // parts, each replaced by the state's variant where the state's switch for it is on.
    Look LookOf(const QString& state) const;
    // A width of a look's border or padding, in pixels: key is "BorderLeftWidth", "PaddingTop" ...
    int32_t Measure(const claItemPart& part, const QString& key) const;

    // The class of the ordinary entries: link, visited, hover and active rules; "menu_link_n".
    QString Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height) const;
    // The class of the current entry: the active look as one plain rule; "menu_active_n".
    QString ExportActive(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height) const;
    // Makes the declarations of each state's look that need no website (all but the backgrounds)
    // for the entry's own size, touching nothing but the project: many menus make theirs at once
    // before their pages are made. Export uses them until ForgetRules.
    void PrepareRules();
    void ForgetRules();
    // Writes into target the ids the pictures of the backgrounds get in destination.
    void Duplicate(claDynamicVariables& target, claMedia* source, claMedia* destination) const;

    std::shared_ptr<claBackground> Background;
    std::shared_ptr<claBorder> Border;
    std::shared_ptr<claPadding> Padding;
    std::shared_ptr<claFont> Font;
    std::shared_ptr<claEffects> Effects;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;
    void Event_SetBase(claProject* project) override;
    void Event_UseMedia(Dictionary& used) override;

private:
    // The declarations of one entry box in a look but its background, which stands between the two.
    struct RuleParts
    {
        QString BeforeBackground;
        QString AfterBackground;
    };
    // The parts of the plain, visited, hover and active looks, in that order, for one size.
    struct PreparedRules
    {
        int32_t Width;
        int32_t Height;
        std::array<RuleParts, 4> Looks;
    };
    RuleParts PartsOf(const Look& look, int32_t width, int32_t height) const;
    // The declarations of one entry box of width x height in the look of state k of LinkStates.
    QString RuleBody(qsizetype k, claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height) const;
    // The parts of a state's look, on prefix: the entry's prefix followed by the state.
    void MakeVariant(const QString& state, const QString& prefix, const QColor& colour);

    std::optional<PreparedRules> Prepared;
};
