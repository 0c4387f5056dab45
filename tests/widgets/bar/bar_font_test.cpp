/*
 * Checks the font the calendar bar draws with: every strip text must have a glyph in the chosen
 * face with font merging off, while a tooltip keeps fallback so a memo's rare kanji still render.
 * Missing lays a text out and counts the .notdef glyphs in the result. The fixture fixes the clock
 * to 15 March 2005, points the data directory at a temporary folder and builds the bar on
 * recording and fixed doubles.
 */
#include "ui/bar/bar_font.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QToolTip>

#include <gtest/gtest.h>

#include "core/calendar/clock.hpp"
#include "core/data/month_file.hpp"
#include "core/data/paths.hpp"
#include "core/text/encoding.hpp"
#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"
#include "ui/bar/calendar_bar.hpp"
#include "ui/bar/color_button.hpp"

namespace pebble {
namespace {

// Characters of `text` that `font` draws with no glyph at all (.notdef).
QString Missing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Lines are created until none is valid, so the whole text is laid out.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    int glyphs = 0;
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        glyphs += static_cast<int>(run.glyphIndexes().size());
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0) missing += QStringLiteral("?");
    }
    // A non-empty text that shaped to no glyphs at all counts as wholly missing.
    return glyphs == 0 && !text.isEmpty() ? text : missing;
}

class BarFontTest : public ::testing::Test {
protected:
    // The data directory is set before the bar is made, so everything it reads or writes goes to
    // the temporary folder.
    BarFontTest() : clock(LocalTime{2005, 3, 15, 12, 0, 0}) {
        SetDataDirectory(dir.path().toStdString());
        services.clock = &clock;
        services.messages = &messages;
        services.metrics = &metrics;
        bar = std::make_unique<CCalendarBar>(services);
    }
    // Runs before the members are destroyed, so no later test uses the folder QTemporaryDir
    // removes.
    ~BarFontTest() override { SetDataDirectory(""); }

    QTemporaryDir dir;
    FixedClock clock;
    RecordingMessageBox messages;
    FixedSystemMetrics metrics;
    Services services;
    std::unique_ptr<CCalendarBar> bar;
};

// The strip draws with one face and no fallback: that face must hold every
// character of every caption, label and weekday name, at both weekday sizes.
TEST_F(BarFontTest, ChosenFaceHoldsEveryTextOfTheStrip) {
    // The failure message names the family that was chosen.
    ASSERT_TRUE(ChosenBarFace().holdsStrip) << ChosenBarFace().family.toStdString();
    bar->resize(1000, 40);
    bar->Create();
    // The second round runs after a month change, with the weekday cells in their other size.
    for (const bool afterMonthChange : {false, true}) {
        if (afterMonthChange) bar->MonthCommand(kNextMonth);
        int texts = 0;
        for (const QLabel* label : bar->findChildren<QLabel*>()) {
            // Each label's font has NoFontMerging set, so a missing glyph cannot be hidden by
            // another face.
            EXPECT_EQ(label->font().styleStrategy() & QFont::NoFontMerging, QFont::NoFontMerging);
            EXPECT_EQ(Missing(label->text(), label->font()), "") << label->text().toStdString();
            ++texts;
        }
        for (const QAbstractButton* cell : bar->findChildren<QAbstractButton*>()) {
            // QRawFont checks each character in the face itself, apart from what shaping makes of
            // the caption.
            const QRawFont raw = QRawFont::fromFont(cell->font());
            for (const uint c : cell->text().toUcs4())
                EXPECT_TRUE(raw.supportsCharacter(c)) << cell->text().toStdString() << " in " << raw.familyName().toStdString();
            EXPECT_EQ(Missing(cell->text(), cell->font()), "") << cell->text().toStdString();
            ++texts;
        }
        // The same 71 texts are found in both rounds: three labels and 68 buttons.
        EXPECT_EQ(texts, 3 + 68);
    }
}

// A memo's rare kanji are the user's text: its tip still finds them in
// another face when the tip's own face lacks them.
TEST_F(BarFontTest, TipWithRareKanjiRendersThroughFallback) {
    const std::string rare = "髙﨑さんと凜の鰯と丼";
    // The text survives the CP932 round trip, so any missing glyph is a font matter, not an
    // encoding one.
    ASSERT_EQ(SjisToUtf8(Utf8ToSjis(rare)), rare);
    MonthSchedule march;
    DayRecord& day = march.GetOrCreate(DayKey(2005, 3, 15));
    day.value = 15;
    day.memo = Utf8ToSjis(rare);
    ASSERT_TRUE(WriteMonthFile(march, DateAt(2005, 3, 1), MonthLength(2005, 3)));
    // Read into the bar's shown month before Create, so the 15th's cell carries the memo.
    ReadMonthFile(bar->m_shown.monthKey, bar->m_schedule);
    bar->resize(1000, 40);
    bar->Create();
    // The bar must be shown for the tooltip to appear.
    bar->show();
    CColorButton* cell = bar->Button(kIdFirstDay + 14);
    // A ToolTip help event at a point inside the cell asks for the tip as hovering would.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), cell->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(cell, &help);
    const QLabel* tip = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("qtooltip_label") && w->isVisible()) tip = qobject_cast<QLabel*>(w);
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->text().contains(QString::fromStdString(rare)));
    EXPECT_EQ(Missing(tip->text(), tip->font()), "");
    // Hidden so the tip does not linger into the next test.
    QToolTip::hideText();
}

}  // namespace
}  // namespace pebble
