/*
 * Runs the exported counter script under the real php command line, one process for each visit,
 * and checks the picture it answers and the data file it leaves. BuildCounter exports a counter
 * and takes the script's path and query from the written markup, so it has to run before a
 * request. StartRequest launches php and Finish collects status, picture and errors; Request joins
 * the two for visits made one after another. The data file stays in the site between the requests
 * of a test, so each visit sees what the earlier ones stored.
 */
#include "claItemFrameCodeCounterSupport.h"
#include "items/counter/claItemCounter.h"
#include "media/claMedia.h"
#include "support/MediaEntries.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// What the web server would send back for one request.
struct PhpAnswer
{
    // Stays 0 when php doesn't finish in time, a value that no HTTP answer has, so a hung script
    // fails each check of the status.
    int Status = 0;
    QByteArray Body;
    // What PHP reported besides the status: warnings and notices.
    QString Errors;
};

// Hands the script its query and visitor address as a web server does, and reports the
// status the script set (200 when it set none).
const char* const kRequestDriver =
    "parse_str((string)getenv('QUERY_STRING'), $_GET);"
    "register_shutdown_function(function () {"
    "  $status = http_response_code();"
    "  fwrite(STDERR, \"\\nstatus:\" . ($status === false ? 200 : $status));"
    "});"
    "require $argv[1];";

// The exit code carries the answer of function_exists. A php that can't be started makes
// waitForFinished return false, so missing php and missing GD give the same result.
bool PhpWithGdIsThere()
{
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral("-r"), QStringLiteral("exit(function_exists('imagecreate') ? 0 : 1);")});
    return php.waitForFinished(30000) && php.exitStatus() == QProcess::NormalExit && php.exitCode() == 0;
}

class CounterScript : public FccExportFixture
{
protected:
    static constexpr int kCell = 12;
    static constexpr int kSpare = 3;
    static constexpr int kStripId = 7;

    void SetUp() override
    {
        FccExportFixture::SetUp();
        if (PhpWithGdIsThere())
            return;
        // Root could have run the setup script, so there the gap is a failure; other users only
        // skip. Both macros return from SetUp, and googletest then leaves out the test body.
        if (geteuid() == 0)
            FAIL() << "php-cli with php-gd is missing: run scripts/setup";
        GTEST_SKIP() << "php-cli with php-gd is missing and cannot be installed without root: run scripts/setup";
    }

    // Builds a custom counter on a strip stored under name and keeps the query of its picture.
    void BuildCounter(int places, const char* format = "PNG", const QString& name = QStringLiteral("Digits%1.png"))
    {
        AddMediaEntries(*mProject.Media, {{kStripId, FccEncoded(FccTestStrip(kCell, kSpare), format)}}, name);
        auto counter = NewItem<claItemCounter>(200, 50);
        counter->Bag().SetValue(claItemCounter::StyleKey, claItemCounter::CustomStyle);
        counter->Bag().SetValue(claItemCounter::FileIdKey, kStripId);
        counter->Bag().SetValue(claItemCounter::SizeKey, places);
        // The address comes from the exported markup instead of being composed here, so the tests
        // also cover the link between page and script.
        const QRegularExpressionMatch source = QRegularExpression(QStringLiteral("<img src=\"([^\"]*)\"")).match(Export(*counter));
        ASSERT_TRUE(source.hasMatch()) << mFile.Body.toStdString();
        // Undoes the markup escaping as a browser would. Left as it is, "&amp;length=4" would
        // reach PHP as a parameter named "amp;length" and the length would be missing.
        const QString address = source.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        mScript = Site(address.section(QLatin1Char('?'), 0, 0));
        mQuery = address.section(QLatin1Char('?'), 1);
    }
    // Returns as soon as php is started, without waiting, so several visits can overlap. The
    // caller owns the process and must keep it until Finish has read it, because destroying a
    // running QProcess kills it.
    std::unique_ptr<QProcess> StartRequest(const QString& query, const QString& visitor) const
    {
        auto php = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("REQUEST_METHOD"), QStringLiteral("GET"));
        environment.insert(QStringLiteral("QUERY_STRING"), query);
        environment.insert(QStringLiteral("REMOTE_ADDR"), visitor);
        php->setProcessEnvironment(environment);
        // The php command line keeps the directory it was started in, so the script's own folder
        // is set here for paths relative to it.
        php->setWorkingDirectory(QFileInfo(mScript).absolutePath());
        // The driver runs as -r code and finds the script's path in $argv[1]. Errors of every
        // level go to standard error, which keeps them out of the picture bytes on standard
        // output.
        php->start(QStringLiteral("php"), {QStringLiteral("-d"), QStringLiteral("display_errors=stderr"), QStringLiteral("-d"),
                                           QStringLiteral("error_reporting=-1"), QStringLiteral("-r"),
                                           QString::fromLatin1(kRequestDriver), mScript});
        return php;
    }
    static PhpAnswer Finish(QProcess& php)
    {
        PhpAnswer answer;
        if (!php.waitForFinished(60000))
            return answer;
        answer.Body = php.readAllStandardOutput();
        const QString errors = QString::fromUtf8(php.readAllStandardError());
        // The driver writes its status line last, so the part after the last marker is the status
        // and all before it is PHP's own reports: "Warning: x\nstatus:404" gives 404 and "Warning:
        // x". Without a marker toInt yields 0.
        answer.Status = errors.section(QStringLiteral("\nstatus:"), -1).toInt();
        answer.Errors = errors.section(QStringLiteral("\nstatus:"), 0, -2).trimmed();
        return answer;
    }
    PhpAnswer Request(const QString& visitor) const { return Request(mQuery, visitor); }
    // The temporary process pointer lives until the end of the full expression, so the process
    // outlasts the call of Finish.
    PhpAnswer Request(const QString& query, const QString& visitor) const { return Finish(*StartRequest(query, visitor)); }
    // The digits of a counted picture, checked to be a well-formed answer of places digits.
    static QString Shown(const PhpAnswer& answer, int places)
    {
        EXPECT_EQ(answer.Status, 200);
        EXPECT_EQ(answer.Errors, QString());
        const QImage picture = QImage::fromData(answer.Body);
        // The spare pixels are added once, not for each digit: four places give 12 * 4 + 3 = 51
        // pixels.
        EXPECT_EQ(picture.size(), QSize(kCell * places + kSpare, 16));
        return picture.isNull() ? QString() : FccDigitsShown(picture, kCell, places);
    }
    QString DataFile() const { return Site(QStringLiteral("support/saved/counter.txt")); }
    // The file ends with a line feed, so the list has an empty last entry: a count and one visitor
    // make three entries.
    QStringList DataLines() const
    {
        return QString::fromLatin1(ReadBytes(DataFile())).split(QLatin1Char('\n'));
    }
    // Opening for writing empties the file first, so the content replaces count and visitors
    // together. The file is closed on return, before a later request reads it.
    void WriteDataFile(const QByteArray& content) const
    {
        QFile file(DataFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString mScript;
    QString mQuery;
};

}

TEST_F(CounterScript, TheFirstVisitCountsOneAndStoresNoAddress)
{
    BuildCounter(6);
    EXPECT_EQ(Shown(Request(QStringLiteral("203.0.113.5")), 6), QStringLiteral("000001"));
    const QStringList lines = DataLines();
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("1"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+ [0-9a-f]{64}$")).match(lines[1]).hasMatch()) << lines[1].toStdString();
    // The stored time is compared with the clock of the test, with a minute of slack for a slow
    // start of php.
    EXPECT_LE(qAbs(lines[1].section(QLatin1Char(' '), 0, 0).toLongLong() - QDateTime::currentSecsSinceEpoch()), 60);
    EXPECT_EQ(lines[2], QString());
    EXPECT_FALSE(ReadBytes(DataFile()).contains("203.0.113.5"));
}

TEST_F(CounterScript, AnAddressCountsOnceInTwelveHours)
{
    BuildCounter(4);
    EXPECT_EQ(Shown(Request(QStringLiteral("198.51.100.1")), 4), QStringLiteral("0001"));
    const QByteArray afterFirst = ReadBytes(DataFile());
    EXPECT_EQ(Shown(Request(QStringLiteral("198.51.100.1")), 4), QStringLiteral("0001"));
    // A repeated visit has to leave the file byte for byte as it was, not just the count.
    EXPECT_EQ(ReadBytes(DataFile()), afterFirst);
    EXPECT_EQ(Shown(Request(QStringLiteral("198.51.100.2")), 4), QStringLiteral("0002"));
}

TEST_F(CounterScript, AVisitTwelveHoursAgoIsForgottenAndCountsAgain)
{
    BuildCounter(4);
    Shown(Request(QStringLiteral("198.51.100.1")), 4);
    QStringList lines = DataLines();
    const qint64 twelveHoursAgo = QDateTime::currentSecsSinceEpoch() - 12 * 60 * 60;
    // Only the time is replaced. The rest of the line must stay, as it is what ties the entry to
    // this visitor; with another value the visit would count as new for the wrong reason.
    lines[1] = QString::number(twelveHoursAgo) + QLatin1Char(' ') + lines[1].section(QLatin1Char(' '), 1);
    WriteDataFile(lines.join(QLatin1Char('\n')).toLatin1());
    EXPECT_EQ(Shown(Request(QStringLiteral("198.51.100.1")), 4), QStringLiteral("0002"));
    const QStringList after = DataLines();
    // Still three entries: the aged line was replaced by a new one, not kept beside it. At exactly
    // 43200 seconds an entry is already too old.
    ASSERT_EQ(after.size(), 3);
    EXPECT_NE(after[1].section(QLatin1Char(' '), 0, 0).toLongLong(), twelveHoursAgo);
}

TEST_F(CounterScript, TwentySimultaneousVisitorsCountTwenty)
{
    BuildCounter(4);
    std::vector<std::unique_ptr<QProcess>> visits;
    for (int i = 1; i <= 20; ++i)
        visits.push_back(StartRequest(mQuery, QStringLiteral("192.0.2.%1").arg(i)));
    // The waiting starts only after all twenty processes were launched, so their reads and writes
    // of the data file can overlap. A lost update would leave a count below 20.
    for (auto& visit : visits)
        EXPECT_EQ(Finish(*visit).Status, 200);
    const QStringList lines = DataLines();
    EXPECT_EQ(lines.value(0), QStringLiteral("20"));
    // The count, twenty visitors and the empty entry after the last line feed make 22.
    EXPECT_EQ(lines.size(), 22);
    EXPECT_EQ(Shown(Request(QStringLiteral("192.0.2.21")), 4), QStringLiteral("0021"));
}

TEST_F(CounterScript, TheCountIsRightAlignedAndCutToItsPlaces)
{
    BuildCounter(4);
    const struct
    {
        const char* Stored;
        // Each file is written without visitor lines, so the same address counts anew in every
        // case. 12344 becomes 12345 and keeps its last four digits, 2345; text that is no number
        // counts from 0.
        const char* Shown;
    } cases[] = {{"41\n", "0042"}, {"12344\n", "2345"}, {"0\n", "0001"}, {"\n", "0001"}, {"rubbish\n", "0001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        WriteDataFile(c.Stored);
        EXPECT_EQ(Shown(Request(QStringLiteral("198.51.100.7")), 4), QString::fromLatin1(c.Shown));
    }
}

TEST_F(CounterScript, ThePlacesAreHeldToOneToTen)
{
    BuildCounter(4);
    // Keeps only the src parameter, so that each case can add a length of its own.
    const QString strip = mQuery.section(QLatin1Char('&'), 0, 0);
    const struct
    {
        const char* Length;
        int Places;
    } cases[] = {{"10000", 10}, {"10", 10}, {"0", 1}, {"-3", 1}, {"many", 1}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Length);
        const PhpAnswer answer = Request(strip + QStringLiteral("&length=") + QLatin1String(c.Length), QStringLiteral("198.51.100.9"));
        // The data file isn't reset between the cases. The number stays 1 because all requests
        // come from one address, and the expected text is 1 padded with zeros: nine of them for
        // ten places, none for one.
        EXPECT_EQ(Shown(answer, c.Places), QStringLiteral("0").repeated(c.Places - 1) + QLatin1Char('1'));
    }
}

TEST_F(CounterScript, OnlyPicturesInsideTheSiteAreServed)
{
    BuildCounter(4);
    QFile outside(mFolder.filePath(QStringLiteral("outside.png")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    // A proper strip lies outside the site, so a refusal of it, directly or through the link in
    // the media folder, can only come from where it lies and not from its content.
    outside.write(FccEncoded(FccTestStrip(kCell, kSpare), "PNG"));
    outside.close();
    ASSERT_TRUE(QFile::link(outside.fileName(), Site(QStringLiteral("media/link.png"))));
    // The queries stay percent-encoded here and are decoded by parse_str in the driver, so %00
    // reaches the script as a zero byte and src[] as an array.
    for (const char* query : {"src=../../etc/passwd&length=4", "src=..%2F..%2F..%2F..%2F..%2Fetc%2Fpasswd&length=4",
                              "src=/etc/passwd&length=4", "src=../outside.png&length=4", "src=media%2Flink.png&length=4",
                              "src=support%2Fcounter.php&length=4", "src=support%2Fsaved%2Fcounter.txt&length=4",
                              "src=media&length=4", "src=&length=4", "length=4", "src[]=x&length=4",
                              "src=media%2FDigits7.png%00.txt&length=4"}) {
        SCOPED_TRACE(query);
        const PhpAnswer answer = Request(QString::fromLatin1(query), QStringLiteral("198.51.100.3"));
        EXPECT_EQ(answer.Status, 404);
        EXPECT_TRUE(answer.Body.isEmpty());
        EXPECT_EQ(answer.Errors, QString());
    }
    // None of the refused requests may have counted: the data file isn't even created.
    EXPECT_FALSE(QFileInfo::exists(DataFile()));
}

TEST_F(CounterScript, AStripNamedWithAnUpperCaseJpegExtensionWorks)
{
    BuildCounter(5, "JPEG", QStringLiteral("Digits.JPEG"));
    ASSERT_TRUE(mQuery.startsWith(QStringLiteral("src=media%2FDigits.JPEG&"))) << mQuery.toStdString();
    const PhpAnswer answer = Request(QStringLiteral("198.51.100.4"));
    // FF D8 opens every JPEG file, so this shows that the answer keeps the strip's format; QImage
    // alone would accept a PNG as well.
    EXPECT_TRUE(answer.Body.startsWith("\xFF\xD8")) << "not a JPEG picture";
    EXPECT_EQ(Shown(answer, 5), QStringLiteral("00001"));
}

TEST_F(CounterScript, AMissingOrTooNarrowStripAnswersNotFound)
{
    BuildCounter(4);
    ASSERT_TRUE(QFile::remove(Site(QStringLiteral("media/Digits7.png"))));
    EXPECT_EQ(Request(QStringLiteral("198.51.100.5")).Status, 404);

    QFile narrow(Site(QStringLiteral("media/narrow.png")));
    ASSERT_TRUE(narrow.open(QIODevice::WriteOnly));
    // The strip has a digit width of 0, so it is a readable picture from which no digits can be
    // cut. It differs from the damaged file below, which can't be decoded at all.
    narrow.write(FccEncoded(FccTestStrip(0, 9), "PNG"));
    narrow.close();
    EXPECT_EQ(Request(QStringLiteral("src=media%2Fnarrow.png&length=4"), QStringLiteral("198.51.100.5")).Status, 404);

    QFile damaged(Site(QStringLiteral("media/damaged.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    damaged.close();
    EXPECT_EQ(Request(QStringLiteral("src=media%2Fdamaged.png&length=4"), QStringLiteral("198.51.100.5")).Status, 404);
    EXPECT_FALSE(QFileInfo::exists(DataFile()));
}
