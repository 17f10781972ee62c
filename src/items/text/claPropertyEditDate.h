#pragma once

#include "inspector/claPropertyEdit.h"

#include <QDateTime>
#include <functional>

// A row that shows the date held under a key (abbreviated, without the time) beside a small
// picture button; a click on its value half edits the date in the date dialog.
class claPropertyEditDate : public claPropertyEdit
{
public:
    // Edits date in place; true when the user confirmed. Installed by the user interface.
    using DateEditor = std::function<bool(QDateTime& date)>;
    static inline DateEditor EditDate;

    claPropertyEditDate(const DynPtr& dyn, const QString& caption, const QString& key, claProject* project);

    // The text the row shows for a date.
    static QString DateText(const QDateTime& date);

    QString TheDate;

protected:
    void Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t height) override;
    bool Event_EditorAction(int32_t left, int32_t top, int32_t x, int32_t y, int32_t width, int32_t height) override;
};
