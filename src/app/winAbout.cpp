/*
 * Builds the about box from a table of rows and keeps at most one open. The constructor has
 * mLayout make the controls, looks them up by name to set fonts and alignment, centres the window
 * and lets Event_Open fill in the translated texts. Instance hands out the open box until closing
 * deletes it.
 */
#include "app/winAbout.h"

#include "services/App.h"
#include "services/Pictures.h"
#include "app/claStaticTextLink.h"
#include "services/Multilingual.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace {

constexpr int kWidth = 349;
constexpr int kHeight = 287;

QWidget* MakeLogoCanvas(QWidget* parent)
{
    auto* canvas = new QLabel(parent);
    canvas->setFocusPolicy(Qt::NoFocus);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (const ResourceFile::Picture logo = picLogo())
        canvas->setPixmap(QPixmap::fromImage(*logo));
    return canvas;
}

QFont SmallFont(const QWidget* control)
{
    QFont font = control->font();
    // A 10-point font becomes 8.5 points.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

} // namespace

std::vector<LayoutRow> winAbout::LayoutRows()
{
    // In a window 349 wide, the text rows start at 20 and are 309 wide, which leaves 20 on the
    // right too. The link row's text is the address itself, because claStaticTextLink opens
    // whatever text it shows.
    return {
        {QStringLiteral("Canvas1"), &MakeLogoCanvas, 114, 14, 120, 120},
        {QStringLiteral("staName"), ControlKind::StaticText, 20, 143, 309, 20, {}, true, QStringLiteral("Pavlune")},
        {QStringLiteral("staCopyright"), ControlKind::StaticText, 20, 207, 309, 41},
        {QStringLiteral("StaticText5"), LayoutRow::Of<claStaticTextLink>(), 20, 253, 309, 14, {}, true,
         App::HomePageAddress()},
    };
}

winAbout* winAbout::Instance()
{
    // QPointer turns null when the window is destroyed, so after a close the next call makes a new
    // box.
    static QPointer<winAbout> open;
    if (!open)
        open = new winAbout();
    return open;
}

winAbout::winAbout(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mLayout(this, LayoutRows())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("About Pavlune"));
    WindowLayout::SetWindowSize(this, kWidth, kHeight, false);
    // The Control lookups below need the controls that Build makes.
    mLayout.Build();

    auto* name = mLayout.Control<QLabel>(QStringLiteral("staName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* copyright = mLayout.Control<QLabel>(QStringLiteral("staCopyright"));
    copyright->setFont(SmallFont(copyright));
    copyright->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    copyright->setWordWrap(true);
    // Plain text keeps characters such as "<" from being read as markup.
    copyright->setTextFormat(Qt::PlainText);

    auto* link = mLayout.Control<claStaticTextLink>(QStringLiteral("StaticText5"));
    QFont underlined = SmallFont(link);
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    link->setTextFormat(Qt::PlainText);

    // The window's size must be set by now, as rect() gives half of it: 174 across and 143 down.
    // Without a screen the position is left to the system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Event_Open();
}

void winAbout::Event_Open()
{
    setWindowTitle(Multilingual::GetString(QStringLiteral("AboutTitle")));
    // Translations end their lines with CR; the label shows LF.
    QString copyright = Multilingual::GetString(QStringLiteral("AboutCopyright"), App::LongVersion());
    mLayout.Control<QLabel>(QStringLiteral("staCopyright"))->setText(copyright.replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void winAbout::Show()
{
    show();
    raise();
    activateWindow();
}
