#pragma once

#include "platform/NilObjectException.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QTabWidget;

// The kinds of control a layout row can make.
//   StaticText QLabel · EditField QLineEdit · TextArea QPlainTextEdit · PushButton QPushButton ·
//   CheckBox QCheckBox · RadioButton QRadioButton · PopupMenu QComboBox · ComboBox editable QComboBox ·
//   ListBox QTreeWidget (columns with headings) · Slider horizontal QSlider · ProgressBar QProgressBar ·
//   TabPanel QTabWidget · GroupBox QGroupBox · Canvas plain QWidget · Custom made by the row's factory.
enum class ControlKind {
    StaticText, EditField, TextArea, PushButton, CheckBox, RadioButton, PopupMenu, ComboBox,
    ListBox, Slider, ProgressBar, TabPanel, GroupBox, Canvas, Custom
};

// One control of a window: name, kind, place in window coordinates, caption and enabled state.
// captionKey is a translation key looked up at ApplyCaptions; text is a fixed caption, used
// when captionKey is empty. A TabPanel lists its tabs in both, separated by "|" (per tab the
// key wins, an empty key takes the fixed text). A control with tabPanel set lies on page tab
// of that panel: it keeps its window coordinates and shows only while that page is current.
// A row of a control class of our own gives its factory in place of the kind: Of<claDialogButton>().
struct LayoutRow {
    using Factory = std::function<QWidget*(QWidget* parent)>;

    LayoutRow(QString name, ControlKind kind, int left, int top, int width, int height, QString captionKey = {},
              bool enabled = true, QString text = {}, QString tabPanel = {}, int tab = 0)
        : name(std::move(name)), kind(kind), left(left), top(top), width(width), height(height)
        , captionKey(std::move(captionKey)), enabled(enabled), text(std::move(text))
        , tabPanel(std::move(tabPanel)), tab(tab)
    {
    }
    LayoutRow(QString name, Factory make, int left, int top, int width, int height, QString captionKey = {},
              bool enabled = true, QString text = {}, QString tabPanel = {}, int tab = 0)
        : LayoutRow(std::move(name), ControlKind::Custom, left, top, width, height, std::move(captionKey), enabled,
                    std::move(text), std::move(tabPanel), tab)
    {
        this->make = std::move(make);
    }
    template <typename T>
    static Factory Of()
    {
        return [](QWidget* parent) -> QWidget* { return new T(parent); };
    }

    QString name;
    ControlKind kind;
    int left;
    int top;
    int width;
    int height;
    QString captionKey;
    bool enabled;
    QString text;
    QString tabPanel;
    int tab;
    Factory make;
};

// Builds a window's controls from its layout table with absolute placement, finds them by
// name and fills their captions from the translation table (Multilingual). The controls belong to the
// window; the layout only keeps the table and the name lookup.
class WindowLayout
{
public:
    WindowLayout(QWidget* window, std::vector<LayoutRow> rows);

    // Makes every control of the table, in table order; Tab visits them in reading order
    // (top to bottom, each line left to right).
    void Build();
    // Sets the caption of every row that has a captionKey (or fixed text) from the table.
    void ApplyCaptions();
    // Gives the window a fixed size, or a starting size when it is resizable.
    static void SetWindowSize(QWidget* window, int width, int height, bool resizable);

    bool Has(const QString& name) const;
    QWidget* Widget(const QString& name) const;
    template <typename T>
    T* Control(const QString& name) const
    {
        T* control = qobject_cast<T*>(Widget(name));
        if (!control)
            throw NilObjectException("layout control of another kind");
        return control;
    }
    const LayoutRow& Row(const QString& name) const;
    const std::vector<LayoutRow>& Rows() const { return mRows; }

    // Removes page index of a tab panel together with the controls that lie on it.
    void RemoveTab(const QString& panelName, int index);

private:
    QWidget* Make(const LayoutRow& row);
    QList<const LayoutRow*> RowsInReadingOrder() const;
    void SetTabOrder();
    void SetCaption(const LayoutRow& row, QWidget* control);
    void ShowCurrentTabControls(const QString& panelName);

    QWidget* mWindow;
    std::vector<LayoutRow> mRows;
    QHash<QString, QWidget*> mControls;
};
