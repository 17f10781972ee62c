/*
 * Prepares text and paths for generated output. The escapers work on whole strings: the HTML pair
 * replaces one character after another, while the script, style and PHP ones hand a table to
 * Replaced. For paths, IsInsideFolder compares what ResolvedPath makes of both sides and takes an
 * unresolvable one as outside. OpenForWriting does not repeat that check, so a caller that needs
 * it must make it first.
 */
#include "platform/SafeOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace SafeOutput {

QString HtmlText(const QString& text)
{
    // Most texts hold none of the characters: they come back as they are, without a copy.
    const auto escaped = [](QChar c) { return c == u'&' || c == u'<' || c == u'>' || c == u'"'; };
    if (std::none_of(text.begin(), text.end(), escaped))
        return text;
    QString result = text;
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return result;
}

QString HtmlAttribute(const QString& text)
{
    return HtmlText(text).replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

namespace {

struct Replacement
{
    char16_t character;
    const char* escaped;
};

// Reads each input character once and never looks at what it has written, so the order of a table
// does not matter: a backslash followed by a quote becomes two backslashes, then an escaped quote.
template <size_t N>
QString Replaced(const QString& text, const Replacement (&table)[N])
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const auto found = std::find_if(std::begin(table), std::end(table),
                                        [c](const Replacement& r) { return r.character == c.unicode(); });
        if (found == std::end(table))
            result += c;
        else
            result += QLatin1String(found->escaped);
    }
    return result;
}

}

QString JavaScriptString(const QString& text)
{
    // "</script>" comes out as "\x3C/script>", which the HTML parser does not take for the end of
    // the script element.
    static const Replacement table[] = {
        {u'\\', "\\\\"}, {u'"', "\\\""}, {u'\'', "\\'"}, {u'<', "\\x3C"},
        {u'\r', "\\r"}, {u'\n', "\\n"}, {0x2028, "\\u2028"}, {0x2029, "\\u2029"},
    };
    return Replaced(text, table);
}

// With a short escape, "<b" would become "\3Cb" and the b would count as a third hex digit; padded
// to six it is "\00003Cb".
QString CssString(const QString& text)
{
    // Six hex digits end a CSS escape without a following blank.
    static const Replacement table[] = {
        {u'\\', "\\\\"}, {u'"', "\\\""}, {u'\'', "\\'"},
        {u'<', "\\00003C"}, {u'\r', "\\00000D"}, {u'\n', "\\00000A"},
    };
    return Replaced(text, table);
}

QString PhpDoubleQuoted(const QString& text)
{
    // LF passes unchanged, since a PHP string may span lines. The backslash before "$" also stops
    // the "{$name}" form.
    static const Replacement table[] = {
        {u'\\', "\\\\"}, {u'\r', "\\n"}, {u'"', "\\\""}, {u'$', "\\$"},
    };
    return Replaced(text, table);
}

bool IsSafeName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

QString ResolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    // Climbs to the nearest part that exists and collects the missing names in rest. If /a/b is a
    // link to /srv and holds no "new", "/a/b/new/x" gives "/srv/new/x". A dangling link does not
    // count as existing, so it needs the isSymLink test to stop the climb there; its canonical
    // path is then empty, and so is the answer.
    while (!QFileInfo(existing).exists() && !QFileInfo(existing).isSymLink() && existing != QDir::rootPath()) {
        rest = QLatin1Char('/') + QFileInfo(existing).fileName() + rest;
        existing = QFileInfo(existing).path();
    }
    const QString real = QFileInfo(existing).canonicalFilePath();
    // When real is the root, real + rest begins with two slashes, which cleanPath makes one.
    return real.isEmpty() ? QString() : QDir::cleanPath(real + rest);
}

bool IsInsideFolder(const QString& folder, const QString& path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    const QString base = ResolvedPath(folder);
    const QString target = ResolvedPath(path);
    if (base.isEmpty() || target.isEmpty())
        return false;
    if (target == base)
        return true;
    // The closing slash keeps "/site2/x" from counting as inside "/site"; the root already ends
    // with one.
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    return target.startsWith(prefix);
}

QString OpenForWriting(QFile& file)
{
#ifdef Q_OS_UNIX
    // O_NOFOLLOW refuses a link only as the last component; links among the parent folders are
    // still followed.
    const int descriptor = ::open(QFile::encodeName(file.fileName()).constData(),
                                  O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    // AutoCloseHandle makes file the owner of the descriptor, so closing file closes it.
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return file.errorString();
    }
    return QString();
#else
    if (QFileInfo(file.fileName()).isSymLink())
        return QStringLiteral("A link stands where the file should go.");
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) ? QString() : file.errorString();
#endif
}

QString WithoutXmlControls(const QString& text)
{
    const auto forbidden = [](QChar c) {
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r');
    };
    // Most text holds none: no copy then.
    if (std::none_of(text.begin(), text.end(), forbidden))
        return text;
    QString result = text;
    result.removeIf(forbidden);
    return result;
}

}
