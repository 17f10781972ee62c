#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class claProject;

// A project as the open job made it, kept as the body it was read from and what the opener set
// beside it. An Undo back to the opened state makes the project again from these bytes, so an
// open copies nothing for its first undo step.
class claOpenedProject
{
public:
    // project: as the open left it, read from body.
    claOpenedProject(QByteArray body, const claProject& project, bool design);

    // Reads the body behind the information block into a freshly constructed project, a design
    // losing the aliases that name files on its author's machine. Damage throws LoadError.
    static void Read(claProject& project, const QByteArray& body, bool design);
    // A new project equal to the opened one, bound to no window.
    std::shared_ptr<claProject> Make() const;

private:
    QByteArray mBody;
    QString mInformation;
    QImage mPreview;
    bool mOldFonts;
    bool mDesign;
    // Drawn when the project was opened (a design's, or one its file lacked).
    int32_t mWebsiteId;
};
