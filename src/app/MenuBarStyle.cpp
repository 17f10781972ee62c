/*
 * Answers one style hint itself, the one that lets Alt alone reach the menu bar, and passes the
 * others to the proxied style.
 */
#include "app/MenuBarStyle.h"

MenuBarStyle& MenuBarStyle::Instance()
{
    static MenuBarStyle* style = new MenuBarStyle;
    return *style;
}

int MenuBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    if (hint == SH_MenuBar_AltKeyNavigation)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
