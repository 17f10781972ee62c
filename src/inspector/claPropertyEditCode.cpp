/*
 * Shows the start of a stored code text beside a picture and opens the whole text in the code
 * dialog on a click. The row has no checkbox, so it is live whenever Enabled is set.
 */
#include "inspector/claPropertyEditCode.h"

#include "services/Pictures.h"
#include "inspector/InspectorDrawing.h"
#include "inspector/InspectorDialogs.h"
#include "model/EndOfLine.h"

#include <QPainter>

claPropertyEditCode::claPropertyEditCode(const DynPtr& dyn, const QString& caption, const QString& key,
                                         claProject* project)
    : claPropertyEdit(dyn, caption, project, QString())
    , Code(key)
{
}

QString claPropertyEditCode::PreviewText(const QString& code)
{
    // The cut comes before the trim, so leading blanks count towards the 50 characters and the
    // preview can turn out shorter.
    return code.left(50).replace(EndOfLine(), QStringLiteral(" ")).trimmed();
}

void claPropertyEditCode::Event_EditorUpdate(QPainter& g, int32_t left, int32_t top, int32_t width, int32_t)
{
    const bool live = IsLive();
    const QImage& picture = InspectorDrawing::PictureOf(picPropertyButtonCode());
    const int w = picture.width();
    const int h = picture.height();
    g.drawImage(left + 2, top + 2, picture, 0, live ? h / 2 : 0, w, h);
    g.setPen(InspectorDrawing::TextColor(live));
    InspectorDrawing::SetTextSize(g, 10);
    InspectorDrawing::DrawFitted(g, PreviewText(Dyn->StringValue(Code)), left + w + 6, top + 15, width - w - 10);
}

bool claPropertyEditCode::Event_EditorAction(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    // Hands over the key, not the preview, so the dialog gets the full text.
    return EditText(InspectorDialogs::EditCode, Code);
}
