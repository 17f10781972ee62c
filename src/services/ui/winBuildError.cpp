/*
 * Shows build errors in one shared modal window, with the count on top and a numbered read-only
 * list below. ShowErrors gets or makes the instance, fills it and blocks until it is closed. Texts
 * are built with carriage returns and converted just before they reach a widget. The window is
 * deleted on closing, which clears the guarded openWindow, so the next call makes a new one.
 */
#include "services/ui/winBuildError.h"

#include "services/Multilingual.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

const QString EndOfLine = QStringLiteral("\r");

// Draws the platform's stop icon.
class StopIcon : public QWidget
{
public:
    explicit StopIcon(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        style()->standardIcon(QStyle::SP_MessageBoxCritical).paint(&painter, rect());
    }
};

QString ForWidget(QString text)
{
    // Swaps character for character, so a carriage return followed by a line feed would give two
    // line breaks.
    return text.replace(u'\r', u'\n');
}

QPointer<winBuildError> openWindow;

} // namespace

// The texts and the button share one right edge, 64 + 359 = 322 + 101 = 423, which leaves a margin
// of 20 in the width of 443.
winBuildError::winBuildError(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mLayout(this, {
          {"Canvas1", LayoutRow::Of<StopIcon>(), 20, 14, 32, 32},
          {"staError", ControlKind::StaticText, 64, 14, 359, 32},
          {"txtError", ControlKind::TextArea, 64, 58, 359, 97},
          {"PushButton1", ControlKind::PushButton, 322, 167, 101, 20, "ButtonOK"},
      })
{
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLayout::SetWindowSize(this, 443, 207, false);
    mLayout.Build();
    mStaError = mLayout.Control<QLabel>("staError");
    mTxtError = mLayout.Control<QPlainTextEdit>("txtError");
    setWindowTitle(Multilingual::GetString(QStringLiteral("ProjectBuildErrorTitle")));
    staError()->setWordWrap(true);
    staError()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtError()->setReadOnly(true);
    txtError()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtError()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont small = txtError()->font();
    // Scales the widget's own font, so 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    txtError()->setFont(small);
    auto* ok = mLayout.Control<QPushButton>("PushButton1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

winBuildError* winBuildError::Instance()
{
    if (!openWindow)
        openWindow = new winBuildError;
    return openWindow;
}

QString winBuildError::CountText(int count)
{
    return Multilingual::GetString(QStringLiteral("ProjectBuildError"), QString::number(count));
}

QString winBuildError::ErrorLines(const OneBasedList<QString>& errors)
{
    QString lines;
    // The index i is also the number shown. The last line ends with EndOfLine too, so text
    // appended later starts on a new line.
    for (int i = 1; i <= errors.Count(); ++i)
        lines += Multilingual::GetString(QStringLiteral("ProjectError"), QString::number(i), errors(i)) + EndOfLine;
    return lines;
}

bool winBuildError::ShowErrors(const OneBasedList<QString>& errors)
{
    if (errors.Count() < 1)
        return false;
    QApplication::beep();
    winBuildError* window = Instance();
    window->show();
    window->staError()->setText(ForWidget(CountText(errors.Count())));
    // Appends, so lines already in an open window stay above the new ones.
    window->txtError()->setPlainText(window->txtError()->toPlainText() + ForWidget(ErrorLines(errors)));
    window->setWindowModality(Qt::ApplicationModal);
    // The window is deleted when this run ends, so the pointer must not be used afterwards.
    window->exec();
    return true;
}
