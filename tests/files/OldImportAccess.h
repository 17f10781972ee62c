/*
 * Lets a test call single conversions of the import job without running the job or supplying a
 * file to import. The calls pass their arguments on unchanged, and results come back in the
 * caller's bag, as a return value or in the project of the window held here. A media name has to
 * be declared before a conversion that looks it up.
 */
#pragma once

#include "files/FilesTestSupport.h"
#include "files/claOldImportThread.h"

#include <QBuffer>

// Reaches the import job's private conversions one by one: a job over an empty in-memory file
// for a test window whose fresh project receives what the conversions make.
class OldImportAccess
{
public:
    OldImportAccess()
        : mJob(std::make_unique<QBuffer>(), mWindow, QStringLiteral("Import"))
    {
    }

    // The window makes its project in its constructor, so there is one from the start. The
    // reference is good only while the window keeps that project.
    claProject& Project() { return *mWindow.Project; }
    // What the job's media records would have declared: an old file name and its new id.
    void DeclareMedia(const QString& oldName, int32_t id) { mJob.MediaName.SetValue(oldName, id); }
    int32_t MediaIdOf(const claDynamicVariables& oldBag, const QString& oldKey) const
    {
        return mJob.MediaIdOf(oldBag, oldKey);
    }

    void ImportPadding(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                       const QString& oldPrefix)
    {
        mJob.ImportPadding(newBag, newPrefix, oldBag, oldPrefix);
    }
    void ImportBorder(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                      const QString& oldPrefix)
    {
        mJob.ImportBorder(newBag, newPrefix, oldBag, oldPrefix);
    }
    void ImportBackground(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                          const QString& oldPrefix, bool enabled)
    {
        mJob.ImportBackground(newBag, newPrefix, oldBag, oldPrefix, enabled);
    }
    void ImportFont(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                    const QString& oldPrefix)
    {
        mJob.ImportFont(newBag, newPrefix, oldBag, oldPrefix);
    }
    void ImportLinkEffects(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                           const QString& oldPrefix, bool fonts, bool backgrounds, bool borders, bool paddings,
                           bool pictures)
    {
        // All five switches are bool, so two in the wrong order would compile unnoticed.
        mJob.ImportLinkEffects(newBag, newPrefix, oldBag, oldPrefix, fonts, backgrounds, borders, paddings, pictures);
    }
    void ImportMenuEntry(claDynamicVariables& newBag, const QString& newPrefix, const claDynamicVariables& oldBag,
                         const QString& oldPrefix)
    {
        mJob.ImportMenuEntry(newBag, newPrefix, oldBag, oldPrefix);
    }

    // Unlike the bag conversions this takes its input from a stream, which the caller has to fill
    // and position.
    void PageItem(BinaryStream& stream, claPageArea& area) { mJob.PageItem(stream, area); }

    QString ConvertTextData(const QString& text, int32_t lineSpace, int32_t textType, int32_t listPadding,
                            int32_t listPicture)
    {
        return mJob.ConvertTextData(text, lineSpace, textType, listPadding, listPicture);
    }

private:
    // Must stay above the job: members are built in this order and destroyed in reverse, so the
    // window exists before the job receives it and is still there when the job goes.
    TestWindow mWindow;
    claOldImportThread mJob;
};
