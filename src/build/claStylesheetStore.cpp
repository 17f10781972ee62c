#include "build/claStylesheetStore.h"

#include "build/claStyleSheet.h"
#include "build/claTextFile.h"
#include "model/EndOfLine.h"
#include "platform/Digits.h"
#include "platform/NilObjectException.h"

#include <algorithm>

claStylesheetStore::claStylesheetStore(std::shared_ptr<claTextFile> file)
    : File(std::move(file))
{
}

namespace {

// Each part led by its length, so no two different requests make the same key. Made without
// strings of its own: every rule of every item of a build is asked for with a key.
void AppendPart(QString& key, QStringView part)
{
    key += Digits(part.size()).Text();
    key += u':';
    key += part;
}

// A request as asked: the prefix, then each rule's key and body in the set's order.
QString RequestKey(const QString& prefix, const Dictionary& rules)
{
    QString key;
    AppendPart(key, prefix);
    for (int k = 0; k < rules.Count(); ++k) {
        AppendPart(key, rules.Key(k).toString());
        AppendPart(key, rules.ValueAt(k).toString());
    }
    return key;
}

}

QString claStylesheetStore::AddStyle(const QString& prefix, const QString& css)
{
    // Looked up in css's own text: most requests find the name of an earlier one.
    const QStringView asked = claStyleSheet::WithoutLineEnd(QStringView(css));
    const auto known = NameByClassRule.constFind({prefix, QString::fromRawData(asked.data(), asked.size())});
    if (known != NameByClassRule.cend())
        return *known;
    // The body as AddStyle of the set stores it, shared with the key.
    const QString body = claStyleSheet::WithoutLineEnd(css);
    auto sheet = std::make_shared<claStyleSheet>();
    sheet->Style.SetValue(QString(), body);
    const QString name = Register(prefix, sheet);
    NameByClassRule.insert({prefix, body}, name);
    return name;
}

claStylesheetStore::Entries claStylesheetStore::FoldedEntries(const claStyleSheet& sheet)
{
    Entries entries;
    for (int k = 0; k < sheet.Style.Count(); ++k)
        entries.append(
            {sheet.Style.Key(k).toString().toCaseFolded(), sheet.Style.ValueAt(k).toString().toCaseFolded()});
    std::sort(entries.begin(), entries.end());
    return entries;
}

int claStylesheetStore::FindEqual(const QString& prefix, const Entries& entries) const
{
    // A stored set is equal when all its entries are among the wanted ones, so every subset of
    // them is looked up; sets hold at most a class rule and four pseudo-class rules.
    int first = 0;
    const qsizetype subsets = qsizetype(1) << entries.size();
    for (qsizetype subset = 0; subset < subsets; ++subset) {
        Entries chosen;
        for (qsizetype k = 0; k < entries.size(); ++k)
            if (subset & (qsizetype(1) << k))
                chosen.append(entries.at(k));
        for (const int i : StyleByEntries.value(chosen)) {
            if (first != 0 && i >= first)
                break;
            if (StyleName(i).startsWith(prefix, Qt::CaseInsensitive))
                first = i;
        }
    }
    return first;
}

QString claStylesheetStore::AddPseudoStyle(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet)
{
    // Sets are only ever added after the ones a request found, so the same request finds the same set.
    QString& known = NameByRequest[RequestKey(prefix, Checked(sheet).Style)];
    if (known.isEmpty())
        known = Register(prefix, sheet);
    return known;
}

QString claStylesheetStore::Register(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet)
{
    const Entries entries = FoldedEntries(*sheet);
    if (const int equal = FindEqual(prefix, entries))
        return StyleName(equal);
    ++Counter;
    const QString name = prefix + QLatin1Char('_') + QString::number(Counter);
    Style.Append(sheet);
    StyleName.Append(name);
    StyleByEntries[entries].append(Style.Count());
    return name;
}

void claStylesheetStore::ExportStyle()
{
    // Written some rules at a time: each line written on its own cost a pass for its line ends
    // and a write, the whole sheet at once as much memory again.
    constexpr qsizetype piece = 64 * 1024;
    QString text;
    text.reserve(piece + piece / 4);
    const auto write = [this, &text] {
        Checked(File).WriteLine(text);
        text.resize(0);
    };
    for (int i = 1; i <= Style.Count(); ++i) {
        const Dictionary& rules = Style(i)->Style;
        for (int k = 0; k < rules.Count(); ++k) {
            const QString key = rules.Key(k).toString();
            AppendRule(text, QLatin1Char('.') + StyleName(i) + (key.isEmpty() ? QString() : QLatin1Char(':') + key),
                       rules.ValueAt(k).toString());
            if (text.size() >= piece)
                write();
        }
    }
    if (!text.isEmpty())
        write();
}

void claStylesheetStore::AppendRule(QString& text, const QString& selector, QStringView body)
{
    constexpr QStringView lineEnd = u"\r\n";
    if (!text.isEmpty())
        text += lineEnd;
    text += selector;
    text += lineEnd;
    text += u'{';
    text += lineEnd;
    // Each line of the body indented.
    text += u"  ";
    const QChar eol = EndOfLine().front();
    qsizetype from = 0;
    for (qsizetype at = body.indexOf(eol); at >= 0; at = body.indexOf(eol, from)) {
        text += body.sliced(from, at - from);
        text += lineEnd;
        text += u"  ";
        from = at + 1;
    }
    text += body.sliced(from);
    text += lineEnd;
    text += u'}';
}
