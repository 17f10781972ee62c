#pragma once

#include "files/claDesignList.h"
#include "services/ui/claDoubleClickCanvas.h"

// The design chooser's list: one band per design with its preview picture, its name and one
// line of its information text, lit for the selected entry and the one under the pointer.
// It takes no focus; its window keeps the scroll bar and reads the chosen file.
class claDesigns : public claDoubleClickCanvas
{
    Q_OBJECT
public:
    explicit claDesigns(QWidget* parent = nullptr);

    claDesignList& List() { return mList; }
    const claDesignList& List() const { return mList; }

    void SetScrollY(int32_t offset);
    // The line of entry i's information text as drawn: line ends as blanks, cut with "…" where
    // the list is too narrow for it.
    QString InfoLine(int i) const;
    QString GetSelectedFile() const { return mList.GetSelectedFile(); }

signals:
    // The largest useful scroll offset, after every change of the entries or of the height.
    void SetScrollBar(int32_t maximum);
    // The wheel asks to move the list by delta pixels (positive: down).
    void Scroll(int32_t delta);
    // The entry a double click lies on is selected already (the window presses OK).
    void DoubleClick();
    void SelectionChanged();

public slots:
    // The list changed: redraw and tell the window the new scroll range.
    void Refresh();

protected:
    bool Event_DoubleClick(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void DrawEntry(QPainter& painter, int top, int i);
    void DrawBand(QPainter& painter, int top, bool lit);

    claDesignList mList;
};
