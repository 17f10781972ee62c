#include "files/FilesTestSupport.h"
#include "files/claDesignsLoadThread.h"
#include "files/claShippedDesigns.h"
#include "files/ui/winDesignExport.h"
#include "files/ui/winDesigns.h"
#include "services/ui/claDialogButton.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTimer>

namespace {

// Every caption fits its control in every language; with PAVLUNE_SCREENSHOTS naming a folder,
// the windows are also saved there as pictures to look at.
class DesignWindowsCaptions : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { LoadLanguage(GetParam()); }
    void TearDown() override { LoadLanguage(); }

    static void ExpectCaptionsFit(QWidget* window)
    {
        for (auto* button : window->findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->objectName().toStdString();
        for (auto* label : window->findChildren<QLabel*>()) {
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->objectName().toStdString();
            else
                EXPECT_LE(label->sizeHint().width(), label->width()) << label->objectName().toStdString();
        }
    }

    static void Save(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(name + QLatin1Char('_') + GetParam() + ".png"));
    }
};

} // namespace

TEST_P(DesignWindowsCaptions, TheChooserAtItsSmallestSize)
{
    QDir(App::DesignsFolder()).removeRecursively();
    QFile::remove(claShippedDesigns::ListFile());
    claShippedDesigns::Install();
    QTimer::singleShot(0, [] {
        winDesigns* chooser = winDesigns::Instance();
        auto* poll = new QTimer(chooser);
        QObject::connect(poll, &QTimer::timeout, chooser, [chooser, poll] {
            if (!chooser->OpenThread()->IsFinished())
                return;
            poll->stop();
            Save(chooser, "winDesigns");
            chooser->resize(chooser->minimumSize());
            ExpectCaptionsFit(chooser);
            chooser->pusCancel()->click();
        });
        poll->start(5);
    });
    winDesigns::ChooseDesign();
    QDir(App::DesignsFolder()).removeRecursively();
}

TEST_P(DesignWindowsCaptions, TheExportDialog)
{
    winDesignExport dialog;
    dialog.Open();
    dialog.show();
    dialog.SetValues("By the Pavlune team, free to use.", QImage());
    Save(&dialog, "winDesignExport");
    ExpectCaptionsFit(&dialog);
    dialog.hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, DesignWindowsCaptions, testing::Values("English", "German"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
