#pragma once

#include <QString>

class QFile;

// Escapes for text that generated markup, style sheets and scripts embed, and the checks that
// keep names coming from a project from steering where the build writes.
namespace SafeOutput {

// HTML text: "&", "<", ">" and the double quote become entities ("&" first, so nothing is
// escaped twice by this function); apostrophes and line breaks pass unchanged.
QString HtmlText(const QString& text);
// HTML attribute value in double or single quotes: HtmlText plus the apostrophe.
QString HtmlAttribute(const QString& text);
// Inside a JavaScript string literal in either quotes, also inside a script element:
// backslash, both quotes, "<", line breaks and the two Unicode line separators.
QString JavaScriptString(const QString& text);
// Inside a CSS string in either quotes, also inside a style element.
QString CssString(const QString& text);
// Inside a PHP double-quoted string: backslash, CR (as "\n"), double quote and "$", so a value
// can never interpolate a variable or run code on the server.
QString PhpDoubleQuoted(const QString& text);

// A name that becomes one path component: not empty, not "." or "..", and free of "/", "\",
// NUL and other control characters.
bool IsSafeName(const QString& name);
// The absolute path with every existing part resolved through links, so neither a link nor
// ".." hides where it leads; "" when a link on the way leads nowhere.
QString ResolvedPath(const QString& path);
// True when path (absolute or relative to the working folder) lies inside folder or is the
// folder itself, judged on the resolved paths so neither "a/../.." nor a link can climb out.
bool IsInsideFolder(const QString& folder, const QString& path);
// Creates or empties file's file for writing without following a link in its place; the
// answer is why it failed, "" when the file is open.
QString OpenForWriting(QFile& file);
// text without the control characters XML cannot hold: all below U+0020 but TAB, LF and CR.
QString WithoutXmlControls(const QString& text);

}
