#pragma once

#include "inspector/claPropertyEditText.h"

#include <QStringList>

// The text row of an item's element id: it takes no id or a valid one that no other item of
// the page holds and that is no news-feed anchor's; anything else is refused with a beep and
// the stored id stays. Whether a menu entry or form field of the page has the id only the
// build knows, which reports such a clash.
class claPropertyEditTextHtmlId : public claPropertyEditText
{
public:
    // taken: the ids of the page's other items.
    claPropertyEditTextHtmlId(const DynPtr& dyn, const QString& caption, const QString& key, claProject* project,
                              const QStringList& taken);

protected:
    void Event_EditorChangeValue(const QVariant& value) override;

private:
    QStringList Taken;
};
