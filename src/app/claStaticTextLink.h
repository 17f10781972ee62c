#pragma once

#include <QLabel>
#include <QRgb>

// A static text that behaves like a link in a web page: its text is the address it opens.
// Blue at rest, light blue under the pointer, red while pressed over it; a release over it
// opens the address in the web browser.
class claStaticTextLink : public QLabel
{
    Q_OBJECT
public:
    static constexpr QRgb kNormalColor = 0x0000FF;
    static constexpr QRgb kHoverColor = 0x54B0FF;
    static constexpr QRgb kPressedColor = 0xFF0000;

    explicit claStaticTextLink(QWidget* parent = nullptr);

    QRgb TextColor() const { return mTextColor; }
    // A pointer position counts as inside when 0 < x < width and 0 < y < height.
    bool IsInside(int x, int y) const;

protected:
    virtual void Event_Open();
    virtual void Event_MouseEnter();
    virtual void Event_MouseExit();
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseDrag(int x, int y);
    virtual void Event_MouseUp(int x, int y);

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetTextColor(QRgb color);

    QRgb mTextColor = kNormalColor;
    bool mPressed = false;
};
