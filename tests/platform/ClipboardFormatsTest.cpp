/*
 * Checks ClipboardFormats::HasTextOr, which tells whether the clipboard holds plain text or one
 * given format. The answer is remembered until the clipboard changes, so one test looks for stale
 * answers and the other counts the questions put to the clipboard's data.
 */
#include "platform/ClipboardFormats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

const QString Styled = QStringLiteral("application/x-test-styled");

// Clipboard data that counts how often it is asked what it holds.
class CountingMimeData : public QMimeData
{
public:
    QStringList formats() const override
    {
        ++Asked;
        return QMimeData::formats();
    }
    bool hasFormat(const QString& type) const override
    {
        ++Asked;
        return QMimeData::hasFormat(type);
    }
    mutable int Asked = 0;
};

// The caller hands the result to the clipboard, which takes ownership of it.
QMimeData* Holding(const QString& format)
{
    auto* data = new QMimeData;
    data->setData(format, "x");
    return data;
}

TEST(ClipboardFormatsTest, SeesWhatTheClipboardHoldsAfterEachChange)
{
    QClipboard& clipboard = *QGuiApplication::clipboard();
    // The rows run in order on one clipboard. The expected answer flips at nearly every step, so
    // an answer kept from the row before would be caught.
    const struct
    {
        const char* Name;
        std::function<void()> Put;
        bool Offered;
    } cases[] = {
        {"plain text", [&] { clipboard.setText(QStringLiteral("words")); }, true},
        {"a picture only", [&] { clipboard.setImage(QImage(2, 2, QImage::Format_RGB32)); }, false},
        {"the styled format only", [&] { clipboard.setMimeData(Holding(Styled)); }, true},
        {"another format only", [&] { clipboard.setMimeData(Holding(QStringLiteral("application/x-other"))); }, false},
        {"nothing", [&] { clipboard.clear(); }, false},
        {"plain text again", [&] { clipboard.setText(QStringLiteral("more")); }, true},
    };
    for (const auto& c : cases) {
        c.Put();
        EXPECT_EQ(ClipboardFormats::HasTextOr(Styled), c.Offered) << c.Name;
    }
}

TEST(ClipboardFormatsTest, AsksTheClipboardOnlyOnceUntilItChanges)
{
    auto* data = new CountingMimeData;
    data->setText(QStringLiteral("words"));
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(ClipboardFormats::HasTextOr(Styled));
    const int asked = data->Asked;
    // Without this, an answer found without asking the data at all would let the last comparison
    // pass.
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(ClipboardFormats::HasTextOr(Styled));
    EXPECT_TRUE(ClipboardFormats::HasTextOr(Styled));
    EXPECT_EQ(data->Asked, asked);
}

}
