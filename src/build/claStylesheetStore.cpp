#include "build/claStylesheetStore.h"

#include "build/claStyleSheet.h"
#include "build/claTextFile.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"

claStylesheetStore::claStylesheetStore(std::shared_ptr<claTextFile> file)
    : File(std::move(file))
{
}

QString claStylesheetStore::AddStyle(const QString& prefix, const QString& css)
{
    auto sheet = std::make_shared<claStyleSheet>();
    sheet->AddStyle(css, QString());
    return AddPseudoStyle(prefix, sheet);
}

QString claStylesheetStore::AddPseudoStyle(const QString& prefix, const std::shared_ptr<claStyleSheet>& sheet)
{
    const claStyleSheet& wanted = Checked(sheet);
    for (int i = 1; i <= Style.Count(); ++i) {
        if (Style(i)->IsEqual(wanted) && StyleName(i).startsWith(prefix, Qt::CaseInsensitive))
            return StyleName(i);
    }
    ++Counter;
    const QString name = prefix + QLatin1Char('_') + QString::number(Counter);
    Style.Append(sheet);
    StyleName.Append(name);
    return name;
}

void claStylesheetStore::ExportStyle()
{
    for (int i = 1; i <= Style.Count(); ++i) {
        const Dictionary& rules = Style(i)->Style;
        for (int k = 0; k < rules.Count(); ++k) {
            const QString key = rules.Key(k).toString();
            const QString selector = QLatin1Char('.') + StyleName(i) + (key.isEmpty() ? QString() : QLatin1Char(':') + key);
            ExportRule(selector, rules.ValueAt(k).toString());
        }
    }
}

void claStylesheetStore::ExportRule(const QString& selector, const QString& body)
{
    claTextFile& file = Checked(File);
    const QString eol = EndOfLine();
    QString indented = body;
    indented.replace(eol, eol + QStringLiteral("  "));
    file.WriteLine(selector);
    file.WriteLine(QStringLiteral("{"));
    file.Write(QStringLiteral("  ") + indented + eol);
    file.WriteLine(QStringLiteral("}"));
}
