/*
 * Puts the publish window behind the PublishDialog interface, so that a caller can drive it
 * without including winPublish.
 */
#pragma once

#include "publish/PublishDialog.h"

#include <QPointer>

class QWidget;
class winPublish;

// The publish window as the publish job drives it.
class PublishDialogWindow : public PublishDialog
{
public:
    explicit PublishDialogWindow(QWidget* parent = nullptr);
    ~PublishDialogWindow() override;

    void SetPublishFolder(const QString& folder, claCreateWebsite& website, const QString& siteFolder) override;
    void SetPavluneInfoFile(std::shared_ptr<claPavluneInfoFile> info) override;
    void ShowNote(const QString& note) override;
    bool ShowModal() override;
    void Close() override;

    winPublish* Window() const { return mWindow; }

private:
    winPublish& Checked() const;

    // Turns null by itself when Qt deletes the window, for instance along with its parent; Checked
    // and Close test it for that reason.
    QPointer<winPublish> mWindow;
};
