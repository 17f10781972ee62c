#pragma once

#include <QString>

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
// True when path (absolute or relative to the working folder) lies inside folder or is the
// folder itself, judged on the cleaned paths so "a/../.." cannot climb out.
bool IsInsideFolder(const QString& folder, const QString& path);

}
