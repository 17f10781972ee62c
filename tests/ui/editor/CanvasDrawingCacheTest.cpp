#include "DocumentWindowFixture.h"

#include "editor/claEditor.h"
#include "editor/claUndoManager.h"
#include "items/text/claItemText.h"
#include "media/claMedia.h"
#include "model/claBackground.h"
#include "parts/claFont.h"
#include "parts/claFontTemplates.h"
#include "pages/claPage.h"
#include "pages/claPageArea.h"
#include "text/claStyledText.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

namespace {

// A text item that counts its drawings.
class CountingText : public claItemText
{
public:
    int Drawings = 0;

protected:
    void Event_Update(QPainter& g, int32_t x, int32_t y, int32_t width, int32_t height, double zoom) override
    {
        ++Drawings;
        claItemText::Event_Update(g, x, y, width, height, zoom);
    }
};

constexpr int32_t PictureId = 77;

QByteArray RedPicture()
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A new document whose start page is in area edit mode on one area holding two texts, the
// first asking for a background picture the media library does not hold yet.
class CanvasDrawingCacheTest : public DocumentWindowFixture
{
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        Window = &NewWindowWithArea();
        claPage& page = *Window->canEditor->Page;
        AddText(QStringLiteral("Hello there"), 10);
        AddText(QStringLiteral("Second"), 100);
        First().Bag().SetValue(claBackground::HasBackgroundImageKey, true);
        First().Bag().SetValue(claBackground::BackgroundImageKey, PictureId);
        page.ChangeSelection(1);
        page.StartEdit();
        Window->canEditor->setFocus();
        claUndoManager::Of(Window->Project()).SavePageForUndo(&page, nullptr);
    }

    void AddText(const QString& words, int32_t top)
    {
        auto text = claPageItem::New<CountingText>(&Window->Project(), std::make_shared<claDynamicVariables>());
        for (const auto& [key, value] : {std::pair{claPageItem::LeftKey, 30}, std::pair{claPageItem::TopKey, top},
                                         std::pair{claPageItem::WidthKey, 200}, std::pair{claPageItem::HeightKey, 60}})
            text->Bag().SetValue(key, value);
        text->TheText().SetSelection(0, text->TheText().GetCharCount());
        text->TheText().InsertText(words);
        text->TheText().SetSelection(0, 0);
        Area().Item.Append(text);
    }

    claPageArea& Area() { return *Window->canEditor->Page->Area(1); }
    CountingText& Text(int32_t index) { return dynamic_cast<CountingText&>(*Area().Item(index)); }
    CountingText& First() { return Text(1); }
    int Drawings() { return Text(1).Drawings + Text(2).Drawings; }

    // The canvas as the editor paints it onto a surface of that pixel ratio.
    QImage Paint(qreal ratio = 1)
    {
        claEditor& editor = *Window->canEditor;
        QImage canvas(editor.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(ratio);
        canvas.fill(Qt::white);
        QPainter g(&canvas);
        editor.Update(g, editor.Scal);
        return canvas;
    }

    // The same painting with every item drawn directly.
    QImage Fresh(qreal ratio = 1)
    {
        for (const PageItemPtr& item : Area().Item)
            item->DrawingFromModel = false;
        QImage canvas = Paint(ratio);
        for (const PageItemPtr& item : Area().Item)
            item->DrawingFromModel = true;
        return canvas;
    }

    void StartEditing()
    {
        Area().Selected.Clear();
        Area().Selected.Append(Area().Item(1));
        Area().StartEdit(-32000, -32000);
    }

    void Type(const QString& keys)
    {
        for (const QChar key : keys)
            QTest::keyClick(Window->canEditor, key.toLatin1());
    }

    winDocument* Window = nullptr;
};

TEST_F(CanvasDrawingCacheTest, AnUnchangedItemIsShownFromItsLastDrawingAtEveryPixelRatio)
{
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // The first painting draws directly, the second keeps a picture, later ones show it.
        const QImage first = Paint(ratio);
        EXPECT_EQ(Paint(ratio), first);
        const int drawings = Drawings();
        EXPECT_EQ(Paint(ratio), first);
        EXPECT_EQ(Drawings(), drawings);
        EXPECT_EQ(first, Fresh(ratio));
    }
}

TEST_F(CanvasDrawingCacheTest, EachChangeThatMattersDrawsTheItemAnew)
{
    struct Change
    {
        const char* Name;
        std::function<void()> Make;
    };
    const Change changes[] = {
        {"background colour",
         [&] {
             First().Bag().SetValue(claBackground::HasBackgroundColorKey, true);
             First().Bag().SetValue(claBackground::BackgroundColorKey, QColor(200, 220, 0));
         }},
        {"size", [&] { First().Bag().SetValue(claPageItem::WidthKey, 60); }},
        {"text set outside editing",
         [&] {
             claStyledText& text = First().TheText();
             text.SetSelection(0, text.GetCharCount());
             text.InsertText(QStringLiteral("Other words"));
             text.SetSelection(0, 0);
         }},
        {"typing", [&] {
             StartEditing();
             Type(QStringLiteral("Typed "));
             QTest::keyClick(Window->canEditor, Qt::Key_Escape);
         }},
        {"selection", [&] { Area().Selected.Append(Area().Item(2)); }},
        {"zoom", [&] { Window->canEditor->SetZoom(2.0); }},
        {"font template",
         [&] {
             claFont& master = *Window->Project().FontTemplates->GetFont(0);
             master.Bag().SetValue(master.Key(claFont::ColorKey), QColor(0, 0, 255));
         }},
        {"media",
         [&] {
             Window->Project().Media->AddReadEntry(PictureId, RedPicture(), QStringLiteral("red.png"), QString(),
                                                   QDateTime::currentDateTimeUtc());
         }},
        // Last: the undo shows a copy of the page, whose texts count nothing.
        {"undo of typing", [&] { ASSERT_TRUE(MainMenu::Instance().Trigger(QStringLiteral("EditUndo"))); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        Paint();
        const QImage before = Paint();
        change.Make();
        // Directly drawn, kept, then shown from the picture: each as a fresh drawing is.
        const QImage after[] = {Paint(), Paint(), Paint()};
        EXPECT_NE(after[0], before);
        const QImage fresh = Fresh();
        for (const QImage& painting : after)
            EXPECT_EQ(painting, fresh);
    }
}

TEST_F(CanvasDrawingCacheTest, AnEditedTextIsDrawnAtEveryPainting)
{
    StartEditing();
    Paint();
    const int drawings = First().Drawings;
    Paint();
    EXPECT_EQ(First().Drawings, drawings + 1);
    Type(QStringLiteral("x"));
    EXPECT_EQ(Paint(), Fresh());
}

} // namespace
