#include "inspector/ui/claPropertiesEdit.h"
#include "services/Multilingual.h"
#include "services/ui/FileDialogs.h"
#include "support/Languages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs open, which shows a modal file dialog, hands the dialog to look and cancels it.
void LookAtDialog(const std::function<void()>& open, const std::function<void(QFileDialog&)>& look)
{
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            look(*dialog);
            dialog->reject();
        }
    });
    watch.start();
    open();
}

QString TitleOf(const std::function<void()>& open)
{
    QString title = QStringLiteral("(no dialog)");
    LookAtDialog(open, [&](QFileDialog& dialog) { title = dialog.windowTitle(); });
    return title;
}

class FileDialogsTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { LoadLanguage(QString::fromLatin1(GetParam())); }
    void TearDown() override { LoadLanguage(); }
};

}

TEST_P(FileDialogsTest, EveryFileDialogIsTitledFromTheProgramsTexts)
{
    claPropertiesEdit canvas;
    const QStringList pictures = {QStringLiteral("Pictures (*.png)")};
    const struct {
        QString key;
        std::function<void()> open;
    } cases[] = {
        {FileDialogs::OpenDocumentTitle, [] { FileDialogs::OpenDocument(nullptr); }},
        {FileDialogs::SaveProjectTitle, [] { FileDialogs::SaveProject(nullptr, QStringLiteral("Site.pvp"), QString()); }},
        {FileDialogs::BuildTargetTitle, [] { FileDialogs::BuildTarget(nullptr, QStringLiteral("Site Website")); }},
        {FileDialogs::ChooseFileTitle, [&] { FileDialogs::ChooseFile(nullptr, pictures); }},
        // The inspector's file rows ask through their canvas.
        {FileDialogs::ChooseFileTitle, [&] { canvas.ChooseFile(pictures); }},
    };
    for (const auto& c : cases) {
        const QString title = Multilingual::GetString(c.key);
        EXPECT_FALSE(title.isEmpty()) << c.key.toStdString();
        EXPECT_EQ(TitleOf(c.open), title) << c.key.toStdString();
    }
}

TEST_P(FileDialogsTest, TheOpenDialogNamesItsFileTypesInTheChosenLanguage)
{
    const bool german = QString::fromLatin1(GetParam()) == QStringLiteral("German");
    QStringList filters;
    LookAtDialog([] { FileDialogs::OpenDocument(nullptr); },
                 [&](QFileDialog& dialog) { filters = dialog.nameFilters(); });
    EXPECT_EQ(filters, german ? QStringList({QStringLiteral("Pavlune-Datei (*.pvd *.pvp)"),
                                             QStringLiteral("Pavlune-Projekt (*.pvp)"),
                                             QStringLiteral("Pavlune-Design (*.pvd)")})
                              : QStringList({QStringLiteral("Pavlune File (*.pvd *.pvp)"),
                                             QStringLiteral("Pavlune Project (*.pvp)"),
                                             QStringLiteral("Pavlune Design (*.pvd)")}));
}

INSTANTIATE_TEST_SUITE_P(Languages, FileDialogsTest, testing::Values("English", "German"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(QtTranslationTest, QtsOwnTextsFollowTheChosenLanguage)
{
    const auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    LoadLanguage(QStringLiteral("German"));
    EXPECT_EQ(cancelText(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Speichern unter"));
    LoadLanguage(QStringLiteral("English"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
}
