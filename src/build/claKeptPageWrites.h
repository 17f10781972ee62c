#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <vector>

class claCreateWebsite;

// The files of one batch of a build's pages (their page files and the pictures they generate),
// written on the build's threads while the calling thread makes the next batch: creating many
// files in one folder waits on the disk's bookkeeping, which need not hold up the pages still to
// be made. A few threads write: the folder takes one new file at a time, and more writers only
// spin on its lock, holding the threads that prepare the next batch's items.
class claKeptPageWrites
{
public:
    // The writing of a file of a page whose content is made, with how build errors name the page.
    struct Page
    {
        std::function<void()> Write;
        QString Label;
    };

    explicit claKeptPageWrites(claCreateWebsite& website);
    // Waits for the writes begun: they write into files this holds.
    ~claKeptPageWrites();
    claKeptPageWrites(const claKeptPageWrites&) = delete;
    claKeptPageWrites& operator=(const claKeptPageWrites&) = delete;

    // Finishes the writes begun before, then begins writing the files of pages.
    void Begin(QList<Page> pages);
    // Waits for the writes begun and reports each one that failed as a build error of its page;
    // a failure of another kind is thrown on.
    void Finish();

private:
    // Writes pages, each the next one no writer took, until none is left.
    void WriteNextPages();
    void Wait();

    claCreateWebsite& Website;
    QList<Page> Pages;
    // What each write threw, if anything.
    std::vector<std::exception_ptr> Failed;
    std::vector<QFuture<void>> Writes;
    std::atomic<qsizetype> NextPage = 0;
    static constexpr qsizetype MostWriters = 3;
};
