#pragma once

#include "model/claItemPart.h"

#include <QVarLengthArray>
#include <QVariant>
#include <memory>

class QPainter;
class ShapedText;

// The text style of an owner: font family list, colour, size, bold, italic, underline and,
// for a paragraph font, line space and alignment, plus the font template it follows.
// Each attribute group counts only while its Enabled key is on; otherwise the value comes
// from the parent font, the named project template, or the master template.
class claFont : public claItemPart, public std::enable_shared_from_this<claFont>
{
public:
    // Whether a new font writes its defaults into its bag, or keeps the bag as it is because it
    // holds them already (a copy of a bag a font of the same kind was made over).
    enum class Defaults { Set, Kept };
    claFont(DynPtr dyn, const QString& prefix, claProject* project, bool hasParagraph, Defaults defaults = Defaults::Set);

    // The default family list, one name a line (CR), in order of preference.
    static QString DefaultFontList();

    // The paragraph attributes, which the font window and its values read too.
    static inline const QString FontKey = QStringLiteral("Font");
    static inline const QString ColorKey = QStringLiteral("Color");
    static inline const QString SizeKey = QStringLiteral("Size");
    static inline const QString BoldKey = QStringLiteral("Bold");
    static inline const QString ItalicKey = QStringLiteral("Italic");
    static inline const QString UnderlineKey = QStringLiteral("Underline");
    static inline const QString LineSpaceKey = QStringLiteral("LineSpace");
    static inline const QString AlignmentKey = QStringLiteral("Alignment");

    std::shared_ptr<claFont> ParentFont;
    bool MasterFont = false;
    bool HasParagraph() const { return mHasParagraph; }

    // The effective value of "Font", "Color", "Size", "Bold", "Italic", "Underline",
    // "LineSpace" or "Alignment", typed as stored.
    QVariant GetAttribute(const QString& name) const;
    // The first available family of the effective list; "" when none is.
    QString GetFont() const;
    // True when both fonts store the same settings (stored values, not effective ones).
    bool Equals(const claFont* other) const;

    // CSS declarations, each ended by EndOfLine().
    QString Export() const;
    QString ExportParagraph() const;
    // Whether other exports what this font exports, told without reading a value: it follows
    // the same chain over a bag that holds the very same entries (as runs read alike do).
    bool ExportsAs(const claFont& other) const;

    // Drawing: g's font and pen colour stand for its face, size, style and current colour.
    void SetGraphics(QPainter& g) const;
    // shaped, when given, keeps text shaped for its next drawing.
    void DrawString(QPainter& g, const QString& text, int x, int top, int baselineOffset, QPainter* mask,
                    bool showCaret, int selectionStart, int selectionLength, ShapedText* shaped = nullptr) const;
    void DrawCursor(QPainter& g, int x, int top, int height) const;

    // Opens the font dialog on this font; changed collects the groups the user touched. The font
    // window defines it.
    bool ShowFontEditor(Dictionary* changed, int32_t editedTemplate);

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;

private:
    // The fonts an attribute read has walked; chains are short, so no allocation.
    using Chain = QVarLengthArray<const claFont*, 8>;
    QVariant AttributeAlongChain(const QString& name, Chain& visited) const;
    const claFont* SourceFont(const Chain& visited) const;
    void SetDefaults(bool hasParagraph);

    bool mHasParagraph;
};
