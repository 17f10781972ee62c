/*
 * Turns a table of rows into child controls of one window, kept in a hash by row name. Build makes
 * all controls first, then sets the tab order and links each tab panel to the rows that name it.
 * Controls on a tab page are siblings of the panel, not children of its pages, so the layout
 * itself shows and hides them whenever the current page changes. Lookups by name go through
 * Widget, which throws rather than returning null.
 */
#include "platform/ui/WindowLayout.h"

#include "services/Multilingual.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// Returns null for Custom, which Make handles through the row's own factory.
QWidget* MakeOfKind(ControlKind kind, QWidget* parent)
{
    switch (kind) {
    case ControlKind::StaticText: return new QLabel(parent);
    case ControlKind::EditField: return new QLineEdit(parent);
    case ControlKind::TextArea: return new QPlainTextEdit(parent);
    case ControlKind::PushButton: return new QPushButton(parent);
    case ControlKind::CheckBox: return new QCheckBox(parent);
    case ControlKind::RadioButton: return new QRadioButton(parent);
    case ControlKind::PopupMenu: return new QComboBox(parent);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Text typed and confirmed with Enter stays in the edit field and is not added to the
        // list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new QTreeWidget(parent);
        list->setRootIsDecorated(false);
        list->setColumnCount(1);
        return list;
    }
    case ControlKind::Slider: return new QSlider(Qt::Horizontal, parent);
    case ControlKind::ProgressBar: return new QProgressBar(parent);
    case ControlKind::TabPanel: return new QTabWidget(parent);
    case ControlKind::GroupBox: return new QGroupBox(parent);
    case ControlKind::Canvas: return new QWidget(parent);
    case ControlKind::Custom: break;
    }
    return nullptr;
}

// Widgets show LF where the translation table holds the program's CR line end.
QString CaptionOf(const QString& key, const QString& fixedText)
{
    // A key that is set wins even when its translation is empty; the fixed text is no fallback for
    // a missing translation.
    return key.isEmpty() ? fixedText : Multilingual::GetString(key).replace(u'\r', u'\n');
}

} // namespace

WindowLayout::WindowLayout(QWidget* window, std::vector<LayoutRow> rows)
    : mWindow(window)
    , mRows(std::move(rows))
{
}

void WindowLayout::Build()
{
    for (const LayoutRow& row : mRows) {
        QWidget* control = Make(row);
        control->setObjectName(row.name);
        control->setGeometry(row.left, row.top, row.width, row.height);
        control->setEnabled(row.enabled);
        SetCaption(row, control);
        mControls.insert(row.name, control);
    }
    // Tab order and stacking need all the controls, so they wait until the first loop has filled
    // mControls.
    SetTabOrder();
    for (const LayoutRow& row : mRows) {
        // The panel is a sibling and would cover the controls on its pages if it came later in the
        // table, so they are raised above it.
        if (!row.tabPanel.isEmpty())
            mControls.value(row.name)->raise();
        if (row.kind != ControlKind::TabPanel)
            continue;
        auto* panel = Control<QTabWidget>(row.name);
        const QString name = row.name;
        // The lambda holds this, and the connection ends only with the panel, so the layout must
        // live as long as the panel can change pages.
        QObject::connect(panel, &QTabWidget::currentChanged, panel, [this, name] { ShowCurrentTabControls(name); });
        // The pages were added before the connection existed, so the first page's controls are
        // shown by hand.
        ShowCurrentTabControls(name);
    }
}

// The pointers lead into mRows and hold only until that vector is changed in size or replaced.
QList<const LayoutRow*> WindowLayout::RowsInReadingOrder() const
{
    QList<const LayoutRow*> rows;
    for (const LayoutRow& row : mRows)
        rows << &row;
    std::stable_sort(rows.begin(), rows.end(), [](const LayoutRow* a, const LayoutRow* b) { return a->top < b->top; });
    // Controls whose tops lie a few pixels apart stand on one line and go left to right.
    constexpr int sameLine = 6;
    for (auto line = rows.begin(); line != rows.end();) {
        // The distance counts from the first row of the line, not from the row before. Tops of 10,
        // 14 and 17 give a line with 10 and 14; 17 is 7 below the first and starts a new line,
        // though only 3 below 14.
        auto next = std::find_if(line, rows.end(), [&](const LayoutRow* row) { return row->top - (*line)->top > sameLine; });
        std::stable_sort(line, next, [](const LayoutRow* a, const LayoutRow* b) { return a->left < b->left; });
        line = next;
    }
    return rows;
}

void WindowLayout::SetTabOrder()
{
    QWidget* previous = nullptr;
    for (const LayoutRow* row : RowsInReadingOrder()) {
        QWidget* control = mControls.value(row->name);
        // Controls that take no focus, such as plain labels, are left out, so the chain links the
        // focusable ones directly.
        if (control->focusPolicy() == Qt::NoFocus)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QWidget* WindowLayout::Make(const LayoutRow& row)
{
    // Checked before anything is made: a second insert under the same name would replace the first
    // control in the hash and leave it unreachable.
    if (mControls.contains(row.name))
        throw std::invalid_argument("layout control named twice: " + row.name.toStdString());
    QWidget* control = row.kind == ControlKind::Custom ? (row.make ? row.make(mWindow) : nullptr)
                                                       : MakeOfKind(row.kind, mWindow);
    if (!control)
        throw NilObjectException("layout row without a control factory");
    // A factory may ignore the parent it is given; the window must own the control for placement
    // and deletion to work.
    if (control->parentWidget() != mWindow)
        control->setParent(mWindow);
    if (row.kind == ControlKind::TabPanel) {
        auto* panel = static_cast<QTabWidget*>(control);
        // The number of pages comes from captionKey alone: "a|b|c" makes three, an empty key one.
        // Tabs with fixed texts only still need the separators, so "|" with the text "One|Two"
        // gives two. The pages stay empty, as the controls lie beside the panel.
        const int tabs = static_cast<int>(row.captionKey.split(u'|').size());
        for (int i = 0; i < tabs; ++i)
            panel->addTab(new QWidget(panel), QString());
    }
    return control;
}

void WindowLayout::ApplyCaptions()
{
    for (const LayoutRow& row : mRows) {
        // Rows whose control went with a removed tab are still in the table and are skipped here.
        if (QWidget* control = mControls.value(row.name))
            SetCaption(row, control);
    }
}

void WindowLayout::SetCaption(const LayoutRow& row, QWidget* control)
{
    // Without any caption the control is left alone, so applying captions again does not clear
    // text typed into such a field.
    if (row.captionKey.isEmpty() && row.text.isEmpty())
        return;
    if (auto* panel = qobject_cast<QTabWidget*>(control)) {
        const QStringList keys = row.captionKey.split(u'|');
        const QStringList texts = row.text.split(u'|');
        for (int i = 0; i < panel->count() && i < keys.size(); ++i)
            panel->setTabText(i, CaptionOf(keys[i], i < texts.size() ? texts[i] : QString()));
        return;
    }
    // The first matching base class decides, so controls from a factory get captions too when they
    // derive from one of these. Other kinds ignore the caption.
    const QString caption = CaptionOf(row.captionKey, row.text);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(caption);
    else if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(caption);
    else if (auto* area = qobject_cast<QPlainTextEdit*>(control))
        area->setPlainText(caption);
}

void WindowLayout::SetWindowSize(QWidget* window, int width, int height, bool resizable)
{
    if (resizable)
        window->resize(width, height);
    else
        window->setFixedSize(width, height);
}

bool WindowLayout::Has(const QString& name) const
{
    return mControls.contains(name);
}

QWidget* WindowLayout::Widget(const QString& name) const
{
    QWidget* control = mControls.value(name);
    if (!control)
        throw NilObjectException("no layout control of that name");
    return control;
}

// Searches the table, not the controls, so it still finds a row whose control RemoveTab has
// deleted.
const LayoutRow& WindowLayout::Row(const QString& name) const
{
    for (const LayoutRow& row : mRows) {
        if (row.name == name)
            return row;
    }
    throw NilObjectException("no layout row of that name");
}

void WindowLayout::ShowCurrentTabControls(const QString& panelName)
{
    const int current = Control<QTabWidget>(panelName)->currentIndex();
    for (const LayoutRow& row : mRows) {
        if (row.tabPanel == panelName && mControls.contains(row.name))
            mControls.value(row.name)->setVisible(row.tab == current);
    }
}

// Deletes the controls on the page and moves later rows down by one: after removing page 1 of
// three, rows of page 2 belong to page 1. The rows of the removed page stay in the table without a
// control, which is why the loops here ask mControls first.
void WindowLayout::RemoveTab(const QString& panelName, int index)
{
    auto* panel = Control<QTabWidget>(panelName);
    for (LayoutRow& row : mRows) {
        if (row.tabPanel != panelName || !mControls.contains(row.name))
            continue;
        if (row.tab == index)
            delete mControls.take(row.name);
        else if (row.tab > index)
            --row.tab;
    }
    // removeTab does not delete the page widget, so it is fetched while the index still names it.
    // The rows are renumbered before this, because removeTab can emit currentChanged and so run
    // ShowCurrentTabControls on the new indexes.
    QWidget* page = panel->widget(index);
    panel->removeTab(index);
    delete page;
    ShowCurrentTabControls(panelName);
}
