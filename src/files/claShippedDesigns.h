#pragma once

#include <QString>
#include <QStringList>

// The designs that come with the program (the Data folder's "Designs") are copied into the
// user's Designs folder once each: a list beside that folder names those already copied, so
// a shipped design the user has deleted does not come back, and one added by a later version
// arrives at its next start.
class claShippedDesigns
{
public:
    // Copies the shipped designs not copied before; a design of the same name already in the
    // folder is kept. Answers the names copied now.
    static QStringList Install();
    static QStringList Install(const QString& shippedFolder, const QString& designsFolder, const QString& listFile);

    // The information text a listed design shows: a shipped design whose text is still the one
    // it shipped with shows the text of its translation key (InformationKey) in the chosen
    // language; any other design shows its own text.
    static QString ShownInformation(const QString& file, const QString& information);
    // "DesignInformation" and the design's name, e.g. "DesignInformationSky" for Sky.pvd.
    static QString InformationKey(const QString& file);

    static QString ShippedFolder();
    // "ShippedDesigns.txt" beside the Designs folder, one file name a line.
    static QString ListFile();
};
