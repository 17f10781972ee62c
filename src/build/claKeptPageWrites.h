#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <exception>
#include <memory>
#include <vector>

class claCreateWebsite;
class claTextFile;

// The page files of one batch of a build, written on the build's threads while the calling
// thread makes the next batch: creating many files in one folder waits on the disk's
// bookkeeping, which need not hold up the pages still to be made.
class claKeptPageWrites
{
public:
    // A page's file whose text is made but not yet written, with how build errors name the page.
    struct Page
    {
        std::shared_ptr<claTextFile> File;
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
    void Wait();

    claCreateWebsite& Website;
    QList<Page> Pages;
    // What each write threw, if anything.
    std::vector<std::exception_ptr> Failed;
    std::vector<QFuture<void>> Writes;
};
