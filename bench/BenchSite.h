#pragma once

#include "pages/claPageItem.h"

#include <QString>
#include <cstdint>
#include <memory>

class QRect;
class claPage;
class claPageArea;
class claProject;

// The generated projects the benchmarks time.
namespace BenchSite {

// pages pages below a start page that carries a news feed, in folders of 50; each page with two
// page areas and 20 items, the program's item kinds in turn as a new item of each kind comes,
// every page with sizes of its own so each adds style rules of its own.
void FillPages(claProject& project, int32_t pages);

// A start page and pages pages beside it, each holding one text item of 20 paragraphs.
void FillTextPages(claProject& project, int32_t pages);
// The same pages as Markdown for Hugo, with a minimal page and list layout, in folder.
void WriteHugoSite(const QString& folder, int32_t pages);

// A start page and megabytes of pictures in the media library, each used by a page area.
void FillMedia(claProject& project, int32_t megabytes);

// A text of count words in paragraphs of perParagraph words (one paragraph for 0), the words of
// the text pages' sentence.
QString Words(int32_t count, int32_t perParagraph);
// A page holding one text item of words words: in one paragraph, or in paragraphs of 100 words.
void FillParagraph(claProject& project, int32_t words);
void FillParagraphsOf100Words(claProject& project, int32_t words);
// A page of the project with one text item of text, 600 pixels wide and tall enough for 20,000 words.
std::shared_ptr<claPage> AddTallText(claProject& project, const QString& text);

// A page of the project with one area of the given size, the page shown at first.
std::shared_ptr<claPage> AddPageWithArea(claProject& project, int32_t width, int32_t height);
// A text item at left, top of width by height holding text as the user typed it.
std::shared_ptr<claPageItem> AddText(claProject& project, claPageArea& area, const QString& text,
                                     const QRect& place);

// Writes the project file as the program saves it: header, then the project body.
void SaveProject(claProject& project, const QString& file);
// Opens a project file as the program does.
std::unique_ptr<claProject> OpenProject(const QString& file);
// The items of the project's pages that no registered kind took: placeholders.
int32_t Placeholders(const claProject& project);

}
