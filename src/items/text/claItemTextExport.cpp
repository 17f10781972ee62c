#include "items/text/claItemText.h"

#include "build/claCreateWebsite.h"
#include "build/claHtmlFile.h"
#include "build/claSitePages.h"
#include "build/claStylesheets.h"
#include "build/claTextFile.h"
#include "media/claGraphicsLibrary.h"
#include "model/EndOfLine.h"
#include "platform/NilObjectException.h"
#include "platform/SafeOutput.h"
#include "text/claStyledText.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

void claItemText::Event_Export(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height, int32_t,
                               int32_t)
{
    if (Bag().BooleanValue(KeyAddToRssFeed))
        file.WriteFeedAnchor();
    // A box without area leaves nothing to render into: the text is written as HTML then.
    if (Bag().BooleanValue(KeyRenderAsPicture) && width > 0 && height > 0)
        ExportPicture(file, website, width, height);
    else if (mExported && mExported->PreparedFor(website))
        mExported->Export(file, website, width, height);
    else
        TextForExport().Export(file, website, width, height);
}

void claItemText::PrepareExport(claCreateWebsite& website)
{
    if (Bag().BooleanValue(KeyRenderAsPicture))
        return;
    // An unread text is exported from its string: making its words would cost most of the build.
    if (mPending == Pending::StyledText && !mText) {
        mExported = PreparedUnreadText(website);
        return;
    }
    TextForExport().PrepareExport(website);
}

void claItemText::FinishExport()
{
    mExported.reset();
    // A text still unread outside the build is dropped: a large site would otherwise keep
    // every text read, many times the room of the stored ones.
    if (mPending == Pending::StyledText)
        mText.reset();
}

void claItemText::ExportPicture(claHtmlFile& file, claCreateWebsite& website, int32_t width, int32_t height)
{
    claStyledText& text = TextForExport();
    // Drawn onto a transparent picture: what the text draws is opaque, the rest stays clear.
    QImage picture = claGraphicsLibrary::NewPicture(width, height);
    if (picture.isNull()) {
        claSitePages::Of(website).AddPictureNotMade(file, *this, QSize(width, height));
        return;
    }
    {
        QPainter g(&picture);
        text.CalculateWidth(g);
        text.Update(g, 0, 0, width, nullptr, 0, 0);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");

    const QString folder = website.GetMediaFolder();
    const QString name = website.GeneratedFiles.Write(folder, RenderedTextName, png);
    const QString address = website.GetAddressToFile(Checked(file.File).OutputFile, folder + u'/' + name);
    const QString alt = website.GetHtmlString(text.GetText(0, 0)).replace(u'\r', u' ');
    const QString rules = QStringLiteral("width:%1px;").arg(width) + EndOfLine() + QStringLiteral("height:%1px;").arg(height);
    const QString className = Checked(file.Style).AddStyle(QStringLiteral("rendered_text"), rules);
    file.WriteLine(QStringLiteral("<img src=\"") + SafeOutput::HtmlAttribute(address) + QStringLiteral("\" alt=\"") + alt
                   + QStringLiteral("\" class=\"") + className + QStringLiteral("\" />"));
}
