/*
 * Packs meta tags into one control-character-separated string and writes them out as HTML meta
 * elements. Export splits the stored list into records, renders each through GetTag, then adds the
 * records of a second list that the first does not override.
 */
#include "parts/claMetaTags.h"

#include "model/EndOfLine.h"
#include "inspector/claPropertyEditMetaTags.h"
#include "inspector/claPropertyEditSection.h"
#include "platform/SafeOutput.h"
#include "services/Multilingual.h"

claMetaTags::claMetaTags(DynPtr dyn, const QString& prefix, claProject* project)
    : claItemPart(std::move(dyn), prefix, project)
{
    // Gives the key an empty list, which Records turns into no records.
    Bag().SetDefault(ListKey, QString());
}

QStringList claMetaTags::Records(const QString& list)
{
    QStringList records = list.split(RecordEnd);
    // The piece after the last CR is never a record: "a CR b CR" splits into "a", "b" and "", and
    // "" goes. split gives at least one piece, so there is one to remove even for an empty list.
    records.removeLast();
    return records;
}

QString claMetaTags::Field(const QString& record, int n)
{
    return record.section(FieldSeparator, n - 1, n - 1);
}

QString claMetaTags::MakeRecord(const QString& name, const QString& content, bool httpEquiv)
{
    const auto clean = [](QString text) {
        return text.remove(RecordEnd).remove(QLatin1Char('\n')).remove(FieldSeparator);
    };
    return clean(name) + FieldSeparator + clean(content) + FieldSeparator
           + (httpEquiv ? QStringLiteral("1") : QStringLiteral("0")) + RecordEnd;
}

QStringList claMetaTags::OwnRecords() const
{
    return Records(Bag().StringValue(ListKey));
}

QString claMetaTags::GetTag(const QString& record)
{
    // A record with no third field counts as a plain name.
    const QString kind = Field(record, 3) == QLatin1String("1") ? QStringLiteral(" http-equiv=\"")
                                                                 : QStringLiteral(" name=\"");
    return QStringLiteral("<meta") + kind + SafeOutput::HtmlText(Field(record, 1)) + QStringLiteral("\" content=\"")
           + SafeOutput::HtmlText(Field(record, 2)) + QStringLiteral("\" />");
}

QString claMetaTags::Export(const claMetaTags& other) const
{
    const QStringList own = OwnRecords();
    QString result;
    for (const QString& record : own)
        result += GetTag(record) + EndOfLine();
    for (const QString& record : other.OwnRecords()) {
        const QString name = Field(record, 1);
        // Only names are compared, not the http-equiv flag: own "Author" hides the other list's
        // "author" but not "robots". Repeats within one list are all written.
        const bool hidden = std::any_of(own.begin(), own.end(), [&name](const QString& mine) {
            return Field(mine, 1).compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!hidden)
            result += GetTag(record) + EndOfLine();
    }
    return result;
}

void claMetaTags::Event_BuildProperties(claPropertyEditSection& section)
{
    section.Properties.Append(std::make_shared<claPropertyEditMetaTags>(
        Dyn, Multilingual::GetString(QStringLiteral("MetaTagsPropertyMetaTags")), ListKey));
}
