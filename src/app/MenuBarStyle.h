#pragma once

#include <QProxyStyle>

// The program's style for its menu bars: pressing and releasing Alt alone highlights the first
// menu title, so the menus can be walked with the arrow keys.
class MenuBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // The one instance every menu bar shares; it lives until the program ends.
    static MenuBarStyle& Instance();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    MenuBarStyle() = default;
};
