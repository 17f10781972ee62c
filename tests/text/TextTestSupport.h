#pragma once

#include "build/BuildTestSupport.h"
#include "model/claProject.h"
#include "parts/claFont.h"
#include "text/claStyledText.h"
#include "text/claTextMeasurer.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <gtest/gtest.h>

// Measures without fonts: every character is 10 pixels wide unless a whole text has a width
// of its own, and a line is the text size plus 3 high. Counts what it is asked to measure.
class FixedMeasurer : public claTextMeasurer
{
public:
    double StringWidth(const QFont&, const QString& text) override
    {
        ++Calls;
        Measured << text;
        return Widths.value(text, 10.0 * double(text.size()));
    }
    double TextHeight(const QFont& font) override { return font.pixelSize() + 3; }

    QHash<QString, double> Widths;
    int Calls = 0;
    QStringList Measured;
};

// A styled text over a fresh bag, measured by a FixedMeasurer.
class StyledTextFixture : public testing::Test
{
protected:
    StyledTextFixture()
        : image(600, 400, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
    }

    claStyle& Run(int index) { return *text.Style.at(index); }
    // Replaces the text by one run per piece, with default attributes.
    void SetRuns(const QStringList& pieces)
    {
        text.Style.resize(1);
        for (const QString& piece : pieces) {
            auto run = std::make_shared<claStyle>(&project, text.LinkFont);
            run->SetText(piece);
            text.Style.append(run);
        }
        text.RunsSetAnew();
    }
    // The texts of runs 1 to n.
    QStringList RunTexts() const
    {
        QStringList texts;
        for (int i = 1; i < text.Style.size(); ++i)
            texts << text.Style.at(i)->GetText();
        return texts;
    }
    // Measures and draws the text as the text item does; returns the height used.
    int Draw(int width, int left = 0, int top = 0)
    {
        QPainter g(&image);
        text.CalculateWidth(g);
        return text.Update(g, left, top, width, nullptr, text.SelStart(), text.SelLength());
    }

    claProject project;
    std::shared_ptr<FixedMeasurer> measurer = std::make_shared<FixedMeasurer>();
    DynPtr bag = std::make_shared<claDynamicVariables>();
    claStyledText text{bag, &project, measurer};
    QImage image;
};

// Everything a copy holds that its drawing, editing and saving read.
inline QStringList StateOf(claStyledText& text)
{
    const auto bagOf = [](const claDynamicVariables& bag) {
        QStringList entries;
        for (int i = 0; i < bag.Count(); ++i)
            entries << bag.Key(i).toString() + u'=' + bag.ValueAt(i).toString() + u':' + bag.ValueAt(i).typeName();
        return entries.join(u',');
    };
    QStringList state{QStringLiteral("sel %1 %2").arg(text.SelFrom).arg(text.SelTo), bagOf(*text.SelectionDyn),
                      QString::number(text.ActionItemEdited)};
    for (const StylePtr& run : text.Style) {
        QStringList words;
        for (const claWord& word : run->Word)
            words << word.Text + u'/' + QString::number(word.DrawWidth) + u'/' + QString::number(word.DrawX);
        state << words.join(u'|') + u'#' + bagOf(*run->Dyn);
    }
    return state;
}
