/*
 * Writes a batch of page files on a few threads while the caller prepares the next batch. Begin
 * hands out the work, the writers store what goes wrong by page index, and Finish, on the calling
 * thread, turns these failures into build errors.
 */
#include "build/claKeptPageWrites.h"

#include "build/BuildWriteError.h"
#include "build/claCreateWebsite.h"
#include "services/Multilingual.h"

#include <algorithm>
#include <utility>

claKeptPageWrites::claKeptPageWrites(claCreateWebsite& website)
    : Website(website)
{
}

claKeptPageWrites::~claKeptPageWrites()
{
    Wait();
}

void claKeptPageWrites::Begin(QList<Page> pages)
{
    // Must come first: writers still running read Pages and write to Failed, which are replaced
    // below.
    Finish();
    Pages = std::move(pages);
    Failed.resize(Pages.size());
    NextPage = 0;
    const qsizetype writers = std::min(MostWriters, Pages.size());
    for (qsizetype w = 0; w < writers; ++w)
        Writes.push_back(Website.OnAThread([this] { WriteNextPages(); }));
}

void claKeptPageWrites::WriteNextPages()
{
    // The atomic increment gives each index to one writer, so Failed needs no lock. With five
    // pages, three writers first take 0, 1 and 2, and whoever is done takes 3.
    for (qsizetype k = NextPage++; k < Pages.size(); k = NextPage++) {
        // Kept for Finish: a wait that threw would leave the other writes running.
        try {
            Pages.at(k).Write();
        } catch (...) {
            Failed[k] = std::current_exception();
        }
    }
}

void claKeptPageWrites::Finish()
{
    Wait();
    const QList<Page> pages = std::exchange(Pages, {});
    const std::vector<std::exception_ptr> failed = std::exchange(Failed, {});
    for (qsizetype k = 0; k < pages.size(); ++k) {
        if (!failed[k])
            continue;
        try {
            // An exception of another type leaves the loop here, and failures of later pages go
            // unreported.
            std::rethrow_exception(failed[k]);
        } catch (const BuildWriteError& error) {
            Website.AddError(Multilingual::GetString(QStringLiteral("BuildErrorPageWrite"), pages[k].Label, error.File,
                                                     error.Reason));
        }
    }
}

void claKeptPageWrites::Wait()
{
    for (QFuture<void>& write : Writes)
        write.waitForFinished();
    Writes.clear();
}
