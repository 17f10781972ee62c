#pragma once

#include <QString>
#include <cstdint>

class claProject;

// The generated projects the benchmarks time.
namespace BenchSite {

// pages pages below a start page that carries a news feed, in folders of 50; each page with two
// page areas and 20 items, every page with sizes of its own so each adds style rules of its
// own. Items are of the kind the program keeps unread until the item kinds exist.
void FillPages(claProject& project, int32_t pages);

// A start page and megabytes of pictures in the media library, each used by a page area.
void FillMedia(claProject& project, int32_t megabytes);

// Writes the project file as the program saves it: header, then the project body.
void SaveProject(claProject& project, const QString& file);
// Opens a project file as the program does and answers the number of pages read.
int32_t OpenProject(const QString& file);

}
