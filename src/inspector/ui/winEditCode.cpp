/*
 * Runs a modal editor for one code string: Edit opens the dialog, loads the text, waits for a
 * button and copies the text back only on confirmation. Line ends become line feeds on the way in
 * and the program's own on the way out. The field's vertical scroll bar drives everything the
 * gutter does, through FollowScrolling, so both have to use the same line spacing. Resizing is
 * worked out afresh each time from the design size, not from the previous size.
 */
#include "inspector/ui/winEditCode.h"

#include "inspector/ui/claCodeLineCounter.h"
#include "model/EndOfLine.h"
#include "services/Multilingual.h"
#include "services/ui/claDialogButton.h"

#include <QApplication>
#include <QPainter>
#include <QTextEdit>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>

namespace {
// The positions in the layout table and in KeepEdges are measured against this size, so all three
// have to change together.
constexpr int DesignWidth = 705;
constexpr int DesignHeight = 412;
const QString NameOK = QStringLiteral("pusOK");
const QString NameCancel = QStringLiteral("pusCancel");
const QString NameCode = QStringLiteral("txtCode");
const QString NameLineNum = QStringLiteral("canLineNum");
}

winEditCode::winEditCode(QWidget* parent)
    : claDialogWindow(parent)
    , mLayout(this, {
          {NameOK, LayoutRow::Of<claDialogButton>(), 605, 372, 80, 20},
          {NameCancel, LayoutRow::Of<claDialogButton>(), 485, 372, 108, 20},
          {NameCode, LayoutRow::Of<QTextEdit>(), 36, -1, 669, 360},
          {NameLineNum, LayoutRow::Of<claCodeLineCounter>(), 0, 0, 36, 359},
      })
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    mLayout.Build();
    // KeepEdges uses these pointers without a check, so they are fetched before the window gets
    // its size.
    mPusOK = mLayout.Control<claDialogButton>(NameOK);
    mPusCancel = mLayout.Control<claDialogButton>(NameCancel);
    mTxtCode = mLayout.Control<QTextEdit>(NameCode);
    mCanLineNum = mLayout.Control<claCodeLineCounter>(NameLineNum);
    WindowLayout::SetWindowSize(this, DesignWidth, DesignHeight, true);
    setMinimumSize(500, 400);
    setMaximumSize(32000, 32000);

    QTextEdit* field = txtCode();
    field->setFrameShape(QFrame::NoFrame);
    field->setAcceptRichText(false);
    // Without a margin the first line starts at the very top, level with the gutter.
    field->document()->setDocumentMargin(0);
    // Unwrapped, each paragraph takes exactly one row, so row numbers and line numbers agree.
    field->setLineWrapMode(QTextEdit::NoWrap);
    field->setTabChangesFocus(false);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(Multilingual::GetString(QStringLiteral("EditCodeEditorFont")));
    font.setPixelSize(12);
    field->setFont(font);
    QPalette colours = field->palette();
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Base, Qt::white);
    field->setPalette(colours);

    canLineNum()->Field = field;
    connect(field->verticalScrollBar(), &QScrollBar::valueChanged, this, &winEditCode::FollowScrolling);
}

QString winEditCode::Code() const
{
    // The raw text keeps every character as typed (no-break spaces included); blocks end in U+2029.
    return txtCode()->document()->toRawText().replace(QChar::ParagraphSeparator, EndOfLine());
}

void winEditCode::SetCode(const QString& code)
{
    QString shown = code;
    // The pair is replaced first; the other way round, one CR LF would turn into two line feeds
    // and show an extra empty line.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    txtCode()->setPlainText(shown);
    // Lines 16 pixels apart, level with the gutter's numbers; new lines inherit the spacing.
    QTextBlockFormat spacing;
    spacing.setLineHeight(claCodeLineCounter::LineSpacing, QTextBlockFormat::FixedHeight);
    spacing.setLeftMargin(3);
    // Selected only after the text is in, because the format reaches just the paragraphs that
    // exist at that moment.
    QTextCursor all(txtCode()->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(spacing);
}

void winEditCode::Event_Open()
{
    SetActionButton(pusOK());
    SetCancelButton(pusCancel());
    setWindowTitle(Multilingual::GetString(QStringLiteral("EditCodeTitle")));
}

void winEditCode::FollowScrolling(int offset)
{
    // Scrolling stops at whole lines, so the text stays level with the gutter's numbers.
    QScrollBar* bar = txtCode()->verticalScrollBar();
    // Integer division rounds down to a whole line: with 16-pixel lines, offset 37 becomes 32.
    const int lineOffset = offset / claCodeLineCounter::LineSpacing * claCodeLineCounter::LineSpacing;
    if (lineOffset != offset && lineOffset >= bar->minimum()) {
        // Setting the value raises valueChanged again, and that nested call, now on a whole line,
        // updates the gutter.
        bar->setValue(lineOffset);
        return;
    }
    // The gutter repaints only when the first visible line changes.
    const int position = claCodeLineCounter::ScrollPosition(*txtCode());
    if (position == LastScrollPosition)
        return;
    canLineNum()->update();
    LastScrollPosition = position;
}

void winEditCode::paintEvent(QPaintEvent* event)
{
    claDialogWindow::paintEvent(event);
    QPainter g(this);
    // The field starts at y -1, so at height 360 it ends on row 358 and this line fills row 359,
    // just below it.
    g.fillRect(0, txtCode()->height() - 1, width(), 1, QColor(0x9D, 0x9D, 0x9D));
}

void winEditCode::resizeEvent(QResizeEvent* event)
{
    claDialogWindow::resizeEvent(event);
    KeepEdges();
}

void winEditCode::KeepEdges()
{
    // The buttons keep their distance to the right and bottom edges; field and gutter stretch.
    const int dw = width() - DesignWidth;
    const int dh = height() - DesignHeight;
    pusOK()->move(605 + dw, 372 + dh);
    pusCancel()->move(485 + dw, 372 + dh);
    txtCode()->resize(669 + dw, 360 + dh);
    canLineNum()->resize(36, 359 + dh);
}

bool winEditCode::Edit(QString& code)
{
    winEditCode dialog(QApplication::activeWindow());
    dialog.Open();
    dialog.SetCode(code);
    const claDialogButton* pressed = dialog.ShowModal();
    // The null test keeps a dialog that ended without a button from counting as confirmed.
    const bool confirmed = pressed && pressed == dialog.ActionButton();
    if (confirmed)
        code = dialog.Code();
    dialog.close();
    return confirmed;
}
