#include "files/claOldImportThread.h"

#include "model/claDynamicVariables.h"
#include "model/claPadding.h"
#include "model/claStyledTextMarkup.h"
#include "platform/TextToInt32.h"

#include <QColor>
#include <QStringList>

// Old text markup is the styled text string of today but for its link tokens; the text items
// read the converted string from their bag's "Text" when loaded.

namespace {

const QString TextKey = QStringLiteral("Text");
const QString OldTextKey = QStringLiteral("TextFieldText");
const QString OldLineHeightKey = QStringLiteral("TextFieldLineHeight");

const QChar RunEnd = claStyledTextMarkup::RunEnd;
const QChar TokenEnd = claStyledTextMarkup::TokenEnd;
const QChar FieldSeparator = claStyledTextMarkup::FieldSeparator;
using Markup = claStyledTextMarkup;
const QString LinkTokenStart = QStringLiteral("|q~");

// Text types of the styled text.
constexpr int32_t NormalText = 0;
constexpr int32_t Heading1 = 1;
// Every old text and headline had this list indent.
constexpr int32_t OldListPadding = 20;

// Old list markers to the text type of their list.
int32_t ListTextType(int32_t bullet)
{
    static const int32_t types[] = {7, 12, 9, 10, 11, 8};
    return bullet >= 0 && bullet < 6 ? types[bullet] : NormalText;
}

// Fields joined by TAB; a TAB or line end inside a field would split the record.
QString JoinLinkFields(const QStringList& fields)
{
    QStringList clean;
    for (QString field : fields)
        clean << field.remove(QLatin1Char('\t')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return clean.join(QLatin1Char('\t'));
}

// The link record of an old link token's fields (page id, address, new window, media file):
// the page wins over the file, the file over the address.
QString LinkRecord(const QStringList& fields, int32_t fileId)
{
    const int32_t page = TextToInt32(fields.value(1));
    const QString newWindow = fields.value(3);
    if (page > 0)
        return JoinLinkFields({QStringLiteral("0"), newWindow, QString::number(page - 1), QStringLiteral("0")});
    if (!fields.value(4).isEmpty())
        return JoinLinkFields({QStringLiteral("2"), newWindow, QString::number(fileId)});
    if (!fields.value(2).isEmpty())
        return JoinLinkFields({QStringLiteral("3"), newWindow, fields.value(2)});
    return QString();
}

// Where the link token starting at start ends: its closing bar, or -1 when the run or the
// text ends first (a damaged token).
qsizetype LinkTokenEnd(const QString& text, qsizetype start)
{
    const qsizetype bar = text.indexOf(TokenEnd, start + 1);
    const qsizetype runEnd = text.indexOf(RunEnd, start + 1);
    return bar < 0 || (runEnd >= 0 && runEnd < bar) ? -1 : bar;
}

}

QString claOldImportThread::ConvertTextData(const QString& text, int32_t lineSpace, int32_t textType,
                                            int32_t listPadding, int32_t listPicture)
{
    // Added last in each run, so these win over the run's own line space and text type.
    const QString tokens =
        QStringLiteral("z~%1|t~%2~%3~%4|").arg(lineSpace).arg(textType).arg(listPadding).arg(listPicture);
    QString result = text;
    result.replace(QString(TokenEnd) + RunEnd, TokenEnd + tokens + RunEnd);
    qsizetype start = result.indexOf(LinkTokenStart);
    while (start >= 0) {
        const qsizetype end = LinkTokenEnd(result, start);
        if (end < 0) {
            // Left as it is: the styled text drops a token without its bar, so the run has no link.
            const qsizetype runEnd = result.indexOf(RunEnd, start);
            start = runEnd < 0 ? -1 : result.indexOf(LinkTokenStart, runEnd);
            continue;
        }
        const QStringList fields = result.mid(start + 1, end - start - 1).split(FieldSeparator);
        const QString token = QStringLiteral("q~") + LinkRecord(fields, MediaId(fields.value(4)));
        result.replace(start + 1, end - start - 1, token);
        // The closing bar may itself begin the next link token.
        start = result.indexOf(LinkTokenStart, start + 1 + token.size());
    }
    return result;
}

void claOldImportThread::ImportText(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    const QString markup = oldBag.StringValue(OldTextKey);
    const int32_t lineSpace = oldBag.IntegerValue(OldLineHeightKey);
    newBag.SetValue(TextKey, ConvertTextData(markup, lineSpace, NormalText, OldListPadding, 0));
    ImportFont(newBag, QStringLiteral("Link"), oldBag, QStringLiteral("TextField"));
    ImportLinkEffects(newBag, QString(), oldBag, QStringLiteral("TextField"), true, false, false, false, false);
}

void claOldImportThread::ImportHeadline(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    const auto flag = [&](const char* key, const char* token) {
        return oldBag.BooleanValue(QLatin1String(key)) ? QLatin1String(token) : QLatin1String();
    };
    const QString run = Markup::EscapeText(oldBag.StringValue(TextKey)) + QStringLiteral("|d~")
        + QString::number(int64_t(oldBag.IntegerValue(QStringLiteral("Align"))) + 1) + QStringLiteral("|f~")
        + Markup::EscapeValue(oldBag.StringValue(QStringLiteral("TextFontFont"))) + QStringLiteral("|c~")
        + Markup::ColorDigits(oldBag.ColorValue(QStringLiteral("TextFontTextColor"))) + QStringLiteral("|s~")
        + QString::number(oldBag.IntegerValue(QStringLiteral("TextFontTextSize"))) + TokenEnd
        + flag("TextFontBold", "b|") + flag("TextFontItalic", "i|") + flag("TextFontUnderline", "u|") + RunEnd;
    newBag.SetValue(TextKey, ConvertTextData(run, 0, Heading1, OldListPadding, 0));
}

void claOldImportThread::ImportList(claDynamicVariables& newBag, const claDynamicVariables& oldBag)
{
    const int32_t textType = ListTextType(oldBag.IntegerValue(QStringLiteral("Bullet")));
    const int32_t picture = MediaIdOf(oldBag, QStringLiteral("ListPictureFilename"));
    const QString markup = oldBag.StringValue(OldTextKey);
    const int32_t lineSpace = oldBag.IntegerValue(OldLineHeightKey);
    // The item's left padding becomes the list's indent.
    const int32_t listPadding = newBag.IntegerValue(claPadding::PaddingLeftKey);
    newBag.SetValue(claPadding::PaddingLeftKey, 0);
    newBag.SetValue(TextKey, ConvertTextData(markup, lineSpace, textType, listPadding, picture));
}
