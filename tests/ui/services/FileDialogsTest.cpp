#include "inspector/ui/claPropertiesEdit.h"
#include "platform/NilObjectException.h"
#include "services/FileDialogFolder.h"
#include "services/Multilingual.h"
#include "services/ui/FileDialogs.h"
#include "support/Languages.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs open, which shows a modal file dialog, and hands the dialog to answer, which should close
// it; a dialog still open after the answer is cancelled.
void AnswerDialog(const std::function<void()>& open, const std::function<void(QFileDialog&)>& answer)
{
    QTimer watch;
    watch.setInterval(5);
    bool answered = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (answered)
            dialog->reject();
        else
            answer(*dialog);
        answered = true;
    });
    watch.start();
    open();
}

// Runs open, which shows a modal file dialog, hands the dialog to look and cancels it.
void LookAtDialog(const std::function<void()>& open, const std::function<void(QFileDialog&)>& look)
{
    AnswerDialog(open, [&](QFileDialog& dialog) {
        look(dialog);
        dialog.reject();
    });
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
        {FileDialogs::OpenDocumentTitle, [] { FileDialogs::OpenDocument(nullptr, QString()); }},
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
    LookAtDialog([] { FileDialogs::OpenDocument(nullptr, QString()); },
                 [&](QFileDialog& dialog) { filters = dialog.nameFilters(); });
    EXPECT_EQ(filters, german ? QStringList({QStringLiteral("Pavlune-Datei (*.pvd *.pvp)"),
                                             QStringLiteral("Pavlune-Projekt (*.pvp)"),
                                             QStringLiteral("Pavlune-Design (*.pvd)")})
                              : QStringList({QStringLiteral("Pavlune File (*.pvd *.pvp)"),
                                             QStringLiteral("Pavlune Project (*.pvp)"),
                                             QStringLiteral("Pavlune Design (*.pvd)")}));
}

// Open and Build Website Into start in the folder they are given, not in the one the program
// was started from, and what the user chooses is where the next one starts.
TEST(FileDialogsFolderTest, TheProjectDialogsStartInTheFolderGivenAndRememberTheOneChosen)
{
    QTemporaryDir start;
    QTemporaryDir chosen;
    // The site built last time stands where the next build is suggested.
    ASSERT_TRUE(QDir(start.path()).mkdir(QStringLiteral("Site Website")));
    QString shown;
    QString name;
    LookAtDialog([&] { FileDialogs::OpenDocument(nullptr, start.path()); },
                 [&](QFileDialog& dialog) { shown = dialog.directory().absolutePath(); });
    EXPECT_EQ(shown, start.path());
    LookAtDialog([&] { FileDialogs::BuildTarget(nullptr, start.filePath(QStringLiteral("Site Website"))); },
                 [&](QFileDialog& dialog) {
                     shown = dialog.directory().absolutePath();
                     name = QFileInfo(dialog.selectedFiles().value(0)).fileName();
                 });
    EXPECT_EQ(shown, start.path());
    EXPECT_EQ(name, QStringLiteral("Site Website"));

    const QString target = chosen.filePath(QStringLiteral("Out"));
    QString answered;
    AnswerDialog([&] { answered = FileDialogs::BuildTarget(nullptr, start.filePath(QStringLiteral("Site Website"))); },
                 [&](QFileDialog& dialog) {
                     // Typed into the name field, as a user answers: selectFile leaves the name
                     // as it is while the field has the focus, which it takes once the dialog
                     // is active, and only typing there lets go of the suggestion.
                     QLineEdit& name = Checked(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
                     dialog.activateWindow();
                     name.setFocus();
                     ASSERT_TRUE(QTest::qWaitFor([&] { return name.hasFocus(); }));
                     name.selectAll();
                     QTest::keyClicks(&name, target);
                     static_cast<QDialog&>(dialog).accept();
                 });
    EXPECT_EQ(answered, target);
    EXPECT_EQ(FileDialogFolder::For(QString()), chosen.path());

    // Taking the suggestion chooses the old site, which the build then offers to replace.
    AnswerDialog([&] { answered = FileDialogs::BuildTarget(nullptr, start.filePath(QStringLiteral("Site Website"))); },
                 [&](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    EXPECT_EQ(answered, start.filePath(QStringLiteral("Site Website")));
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
