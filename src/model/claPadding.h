#pragma once

#include "model/claItemPart.h"

// Padding of an owner: four Int32 widths in pixels, written as one CSS declaration.
class claPadding : public claItemPart
{
public:
    // The key names, left, right, top, bottom.
    static inline const QString PaddingLeftKey = QStringLiteral("PaddingLeft");
    static inline const QString PaddingRightKey = QStringLiteral("PaddingRight");
    static inline const QString PaddingTopKey = QStringLiteral("PaddingTop");
    static inline const QString PaddingBottomKey = QStringLiteral("PaddingBottom");
    static inline const QString Names[] = {PaddingLeftKey, PaddingRightKey, PaddingTopKey, PaddingBottomKey};

    // changeSize: the inspector rows keep the owner's outer Width and Height in step.
    claPadding(DynPtr dyn, const QString& prefix, claProject* project, bool changeSize);

    QString Export() const;

    bool ChangeSize;

protected:
    void Event_BuildProperties(claPropertyEditSection& section) override;
};
