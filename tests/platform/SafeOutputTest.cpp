/*
 * Checks the escaping of text for the places a generated page puts it in, and the tests on file
 * names and folders. The escapers are compared with tables of input and expected output, and the
 * PHP one also by letting a real php print the escaped value back. Each context has its own rules,
 * so an escaper fits only the place it is named for.
 */
#include "platform/SafeOutput.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char* input;
    const char* expected;
};

template <typename Escape>
void ExpectEscapes(Escape escape, std::initializer_list<EscapeCase> cases)
{
    for (const EscapeCase& c : cases)
        EXPECT_EQ(escape(QString::fromUtf8(c.input)).toStdString(), c.expected) << c.input;
}

// Runs a PHP script with php-cli and returns what it printed.
QByteArray RunPhp(const QString& script)
{
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral("-r"), script});
    php.waitForFinished(20000);
    return php.readAllStandardOutput();
}

}

TEST(SafeOutput, HtmlText)
{
    // An ampersand is escaped even where it begins an entity, so "&amp;" shows as typed. The
    // apostrophe stays, as it has no meaning between tags.
    ExpectEscapes(SafeOutput::HtmlText, {
        {"", ""},
        {"plain text", "plain text"},
        {"a < b & c > \"d\"", "a &lt; b &amp; c &gt; &quot;d&quot;"},
        {"&amp;", "&amp;amp;"},
        {"it's\r", "it's\r"},
        {"äö €", "äö €"},
    });
}

TEST(SafeOutput, HtmlAttribute)
{
    // The apostrophe is escaped too, so the value fits an attribute in either kind of quotes.
    ExpectEscapes(SafeOutput::HtmlAttribute, {
        {"it's \"x\" <&>", "it&#39;s &quot;x&quot; &lt;&amp;&gt;"},
    });
}

TEST(SafeOutput, JavaScriptString)
{
    // The HTML parser looks for the closing script tag even inside a string, hence \x3C for "<".
    // U+2028 and U+2029 end a line in older JavaScript and would break the literal.
    ExpectEscapes(SafeOutput::JavaScriptString, {
        {"UA-123", "UA-123"},
        {"a\\b\"c'd", "a\\\\b\\\"c\\'d"},
        {"</script><script>alert(1)", "\\x3C/script>\\x3Cscript>alert(1)"},
        {"l1\rl2\nl3", "l1\\rl2\\nl3"},
        {"x\u2028y\u2029", "x\\u2028y\\u2029"},
    });
}

TEST(SafeOutput, CssString)
{
    // A CSS escape takes up to six hex digits, and all six are written so that the next letter is
    // not read as one more: a short \D before "b" would become \Db, another character.
    ExpectEscapes(SafeOutput::CssString, {
        {"Times New Roman", "Times New Roman"},
        {"a\"b'c\\d", "a\\\"b\\'c\\\\d"},
        {"</style>", "\\00003C/style>"},
        {"a\rb\nc", "a\\00000Db\\00000Ac"},
    });
}

TEST(SafeOutput, PhpDoubleQuoted)
{
    // Escaping the dollar sign stops all three forms of variable, so the braces can stay. In the
    // last case each of the three characters gets its own backslash.
    ExpectEscapes(SafeOutput::PhpDoubleQuoted, {
        {"a\rb", "a\\nb"},
        {"C:\\dir", "C:\\\\dir"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"$x {$y} ${z}", "\\$x {\\$y} \\${z}"},
        {"line\nfeed", "line\nfeed"},
        {"\\\"$", "\\\\\\\"\\$"},
    });
}

TEST(SafeOutput, PhpDoubleQuotedKeepsTheValueInRealPhp)
{
    if (QProcess::execute(QStringLiteral("php"), {QStringLiteral("-v")}) != 0)
        GTEST_SKIP() << "php-cli is not installed";
    // Unescaped, these would be expanded, end the string early or, in the third, run a command;
    // each has to come back as it was written.
    const QString values[] = {
        QStringLiteral("plain"),
        QStringLiteral("$_SERVER {$x} ${y} \\$z"),
        QStringLiteral("{${system('echo pwned')}}"),
        QStringLiteral("quote \" backslash \\ end\\"),
        QStringLiteral("\\n is not a line break"),
        QStringLiteral("umlaut äö"),
    };
    for (const QString& value : values) {
        const QString script = QStringLiteral("echo \"") + SafeOutput::PhpDoubleQuoted(value) + QStringLiteral("\";");
        EXPECT_EQ(QString::fromUtf8(RunPhp(script)), value) << value.toStdString();
    }
    // A carriage return arrives as a line feed.
    const QString script = QStringLiteral("echo \"") + SafeOutput::PhpDoubleQuoted(QStringLiteral("a\rb")) + QStringLiteral("\";");
    EXPECT_EQ(RunPhp(script), QByteArray("a\nb"));
}

TEST(SafeOutput, IsSafeName)
{
    // Dots are refused only as the whole names "." and "..", so "..x" passes. Both kinds of slash
    // and control characters, 0x7F among them, are refused.
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"about", true}, {"paper.pdf", true}, {"my page", true}, {"..x", true}, {"ä_1", true},
        {"", false}, {".", false}, {"..", false}, {"../x", false}, {"a/b", false},
        {"a\\b", false}, {"/abs", false}, {"tab\there", false}, {"cr\r", false}, {"del\x7f", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeOutput::IsSafeName(QString::fromUtf8(c.name)), c.safe) << c.name;
    // Built apart from the table, as a C string would end at the NUL.
    EXPECT_FALSE(SafeOutput::IsSafeName(QString(QChar(0)) + QStringLiteral("x")));
}

TEST(SafeOutput, IsInsideFolder)
{
    // The ".." steps count before the comparison: /site/a/../b.htm is /site/b.htm, but
    // /site/a/../../x is /x. A shared beginning is not enough, as /sitex shows; the folder itself
    // counts as inside.
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"/site", true}, {"/site/", true}, {"/site/index.htm", true}, {"/site/a/b/c.htm", true},
        {"/site/a/../b.htm", true}, {"/site/../x", false}, {"/site/a/../../x", false},
        {"/sitex/index.htm", false}, {"/other", false}, {"/", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeOutput::IsInsideFolder(QStringLiteral("/site"), QString::fromUtf8(c.path)), c.inside) << c.path;
    EXPECT_TRUE(SafeOutput::IsInsideFolder(QStringLiteral("/site/"), QStringLiteral("/site/x")));
    EXPECT_FALSE(SafeOutput::IsInsideFolder(QString(), QStringLiteral("/site/x")));
}
