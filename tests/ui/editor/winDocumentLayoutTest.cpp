/*
 * Checks where a new document window puts its controls and how they move when the window is
 * resized or its side columns are hidden. Rectangles are taken relative to the central widget, so
 * the menu bar doesn't shift them. Resizing goes through a helper that lets pending events run
 * before anything is measured. Pictures of the window and its menus are saved along the way when a
 * folder is set, and the checks don't depend on them.
 */
#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claPagesList.h"
#include "inspector/ui/claPropertyField.h"
#include "services/ui/claMiniButton.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

namespace {

class DocumentLayoutTest : public DocumentWindowFixture
{
protected:
    // A control's rectangle in window (content) coordinates.
    QRect Place(const char* name) const
    {
        QWidget* control = Window->Control(QLatin1String(name));
        return QRect(control->mapTo(Window->centralWidget(), QPoint(0, 0)), control->size());
    }
    void ResizeContent(int width, int height)
    {
        Window->resize(width, height + Window->menuBar()->height());
        QCoreApplication::processEvents();
    }
    // Saves a picture of the window when PAVLUNE_SCREENSHOTS names a folder.
    void Screenshot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
        if (!folder.isEmpty())
            Window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // Null until a test opens its window. The helpers above use it without a check, so a test sets
    // it before calling them.
    winDocument* Window = nullptr;
};

TEST_F(DocumentLayoutTest, ANewWindowHasTheControlsOfTheLayoutTable)
{
    Window = &Shell->NewFile();
    ASSERT_EQ(Window->centralWidget()->size(), winDocument::ConstructionSize);
    for (const winDocument::ControlRow& row : winDocument::ControlTable())
        EXPECT_EQ(Place(row.Name.toLatin1().constData()), row.Place) << row.Name.toStdString();
    EXPECT_FALSE(Window->Control(QStringLiteral("canRemove"))->isEnabled());
    EXPECT_FALSE(Window->Control(QStringLiteral("canDuplicate"))->isEnabled());
    EXPECT_TRUE(Window->Control(QStringLiteral("canAddPage"))->isEnabled());
    EXPECT_TRUE(Window->txtProperties->isHidden());
    EXPECT_EQ(static_cast<QWidget*>(Window->canEditor), Window->Control(QStringLiteral("canEditor")));
    EXPECT_EQ(static_cast<QWidget*>(Window->lstPages), Window->Control(QStringLiteral("lstPages")));
    Screenshot(QStringLiteral("document-construction-size"));
    // English comes last, which leaves it loaded for the tests that follow.
    for (const QString& language : {QStringLiteral("German"), QStringLiteral("English")}) {
        LoadLanguage(language);
        Multilingual::LocalizeMenu(MainMenu::Instance().Root());
        QApplication::setActiveWindow(Window);
        MainMenu::Instance().Update();
        Screenshot(QStringLiteral("document-") + language);
        for (const char* menu : {"FileMenu", "EditMenu", "FormatMenu", "WindowMenu", "HelpMenu"}) {
            QMenu* shown = MainMenu::Instance().Menu(QLatin1String(menu));
            shown->adjustSize();
            const QString folder = qEnvironmentVariable("PAVLUNE_SCREENSHOTS");
            if (!folder.isEmpty())
                shown->grab().save(QDir(folder).filePath(QLatin1String(menu) + QLatin1Char('-') + language + QStringLiteral(".png")));
        }
    }
}

// The page buttons stand Add, Duplicate, Remove from the left; Tab takes them in that order.
TEST_F(DocumentLayoutTest, TabVisitsThePageButtonsFromLeftToRight)
{
    Window = &Shell->NewFile();
    const QStringList buttons = {QStringLiteral("canAddPage"), QStringLiteral("canDuplicate"), QStringLiteral("canRemove")};
    QStringList visited;
    QWidget* list = Window->lstPages;
    // The focus chain is a ring, so the walk ends when it comes back to the list it started from.
    for (QWidget* widget = list->nextInFocusChain(); widget && widget != list; widget = widget->nextInFocusChain())
        if (buttons.contains(widget->objectName()))
            visited << widget->objectName();
    EXPECT_EQ(visited, buttons);
}

TEST_F(DocumentLayoutTest, AtTheMinimumSizeTheMiddleColumnGivesTheRoom)
{
    Window = &Shell->NewFile();
    // Asks for less than the minimum; the window stops at MinimumSize, which the assertion
    // confirms before places are compared. The parts then meet without gaps: 195 + 253 = 448,
    // where the right column starts, and 195 + 237 = 432, where the vertical scroll bar starts.
    ResizeContent(500, 200);
    ASSERT_EQ(Window->centralWidget()->size(), winDocument::MinimumSize);
    EXPECT_EQ(Place("canProjectArea"), QRect(-1, -1, 198, 382));
    EXPECT_EQ(Place("canPropertiesArea"), QRect(448, -1, 242, 382));
    EXPECT_EQ(Place("canMainArea"), QRect(195, 0, 253, 381));
    EXPECT_EQ(Place("canEditor"), QRect(195, 50, 237, 315));
    EXPECT_EQ(Place("canTools").width(), 252);
    EXPECT_EQ(Place("scrHorizotal"), QRect(195, 365, 197, 16));
    EXPECT_EQ(Place("canPercent").topLeft(), QPoint(392, 365));
    EXPECT_EQ(Place("scrVertical"), QRect(432, 50, 16, 316));
    EXPECT_EQ(Place("lstPages").height(), 343);
    EXPECT_EQ(Place("canAddPage").topLeft(), QPoint(8, 350));
    EXPECT_EQ(Place("canRemove").topLeft(), QPoint(68, 350));
    Screenshot(QStringLiteral("document-minimum-size"));
    ResizeContent(1280, 800);
    // The added width goes to the middle: the editor grows by 590, from 237 to 827, just as far as
    // the right column moves, from 448 to 1038, while that column keeps its 242.
    EXPECT_EQ(Place("canEditor"), QRect(195, 50, 827, 735));
    EXPECT_EQ(Place("canPropertiesArea"), QRect(1038, -1, 242, 802));
    Screenshot(QStringLiteral("document-1280x800"));
}

TEST_F(DocumentLayoutTest, TheColumnCommandsHideAndShowTheSideColumns)
{
    Window = &Shell->NewFile();
    Window->WindowProject_Action();
    EXPECT_EQ(Place("canProjectArea").left(), -199);
    EXPECT_FALSE(Window->Control(QStringLiteral("canProjectArea"))->isVisible());
    // Hiding the left column moves the middle's left edge from 195 to -1, so its width grows by
    // 196, from 390 to 586. Hiding the right one adds 243 and gives 829.
    EXPECT_EQ(Place("canMainArea"), QRect(-1, 0, 586, 430));
    Window->WindowProperties_Action();
    EXPECT_EQ(Place("canPropertiesArea").left(), 828);
    EXPECT_EQ(Place("canMainArea"), QRect(-1, 0, 829, 430));
    // 334 and 529 are the values with both columns shown, checked again below. The scroll bar
    // gains width from both columns, while the percent control moves with the right edge alone.
    EXPECT_EQ(Place("scrHorizotal").width(), 334 + 196 + 243 - 14);
    EXPECT_EQ(Place("canPercent").left(), 529 + 243 - 14);
    Window->WindowProperties_Action();
    Window->WindowProject_Action();
    EXPECT_EQ(Place("canMainArea"), QRect(195, 0, 390, 430));
    EXPECT_EQ(Place("canPropertiesArea"), QRect(585, -1, 242, 431));
    EXPECT_EQ(Place("scrHorizotal"), QRect(195, 414, 334, 16));
    EXPECT_EQ(Place("canPercent").topLeft(), QPoint(529, 414));
    EXPECT_TRUE(Window->Control(QStringLiteral("canProjectArea"))->isVisible());
}

TEST_F(DocumentLayoutTest, TheInspectorShowsFlushWithTheEdgeOfAWindowResizedWhileHidden)
{
    Window = &Shell->NewFile();
    Window->WindowProperties_Action();
    ResizeContent(1000, 500);
    Window->WindowProperties_Action();
    EXPECT_EQ(Place("canPropertiesArea").left(), 1000 - 242);
    // QRect::right() is left + width - 1, the last column inside the rectangle, hence 757 beside a
    // right column that starts at 758.
    EXPECT_EQ(Place("canMainArea").right(), 1000 - 242 - 1);
}

} // namespace
