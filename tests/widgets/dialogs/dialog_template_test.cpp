/*
 * Checks ApplyTemplate and its font helpers on the editor and colour configuration templates. Both
 * templates are laid out at several font sizes, and for a grid of screen sizes and scales, to
 * check that no control covers another and that the dialog fits its work area. The font chosen for
 * a screen is used to check that the editor's combo fields, captions and buttons are wide enough
 * for their longest texts. Two further tests check placement in dialog base units and that every
 * addressed id of the editor exists as a control.
 */
#include "ui/dialogs/dialog_template.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>

#include "ui/dialogs/color_config_template.hpp"
#include "ui/dialogs/edit_memo_template.hpp"
#include "widgets/dialogs/no_overlap.hpp"

namespace pebble {
namespace {

// The templates' controls stay apart at the template's font and a larger one.
TEST(ApplyTemplate, NoControlCoversAnotherAtAnyFontSize) {
    for (const DialogTemplate* tmpl : {&editmemo::kTemplate, &colorconfig::kTemplate}) {
        // Besides the template's own size, 12 and 16 points are tried.
        for (int points : {tmpl->fontPoints, 12, 16}) {
            // The constant template is copied so that only the copy's font size changes.
            DialogTemplate sized = *tmpl;
            sized.fontPoints = points;
            QDialog dialog;
            ApplyTemplate(dialog, sized);
            test::ExpectNoOverlap(dialog, std::string(tmpl->caption) + " at " + std::to_string(points) + " points");
        }
    }
}

// Screens from 1024x768 to 2560x1600 at scale 1, 1.5 and 2, less a docked
// bar and the dialog's frame: the dialog fits, in a smaller font where it
// must; where it fits at its own size it keeps it.
TEST(ApplyTemplate, EveryDialogFitsTheWorkAreaAtEveryScreenAndScale) {
    const QSize screens[] = {{1024, 768}, {1280, 800}, {1920, 1200}, {2560, 1600}};
    const qreal scales[] = {1.0, 1.5, 2.0};
    for (const DialogTemplate* tmpl : {&editmemo::kTemplate, &colorconfig::kTemplate}) {
        // `own` is the pixel size of the dialog at the font FitTemplateFont gives for an empty
        // QSize, and the check at the end uses it as the template's own size.
        const QSize own = PixelsOf(FitTemplateFont(*tmpl, QSize()), {0, 0, tmpl->width, tmpl->height}).size();
        for (const QSize screen : screens) {
            for (const qreal scale : scales) {
                // The room is the logical screen less 50 pixels of height for a docked bar, less
                // the dialog frame. For example, 1024x768 at scale 1.5 gives qRound(682.67) = 683
                // by qRound(512) - 50 = 462, before kDialogChrome is taken off.
                const QSize room =
                    QSize(qRound(screen.width() / scale), qRound(screen.height() / scale) - 50) - kDialogChrome;
                const QFont font = FitTemplateFont(*tmpl, room);
                const QSize size = PixelsOf(font, {0, 0, tmpl->width, tmpl->height}).size();
                const std::string where = std::string(tmpl->caption) + " " + std::to_string(screen.width()) + "x" +
                                          std::to_string(screen.height()) + " scale " + std::to_string(scale);
                EXPECT_TRUE(size.width() <= room.width() && size.height() <= room.height())
                    << where << ": " << size.width() << "x" << size.height() << " in " << room.width() << "x"
                    << room.height();
                // Where the template fits at its own size, the fitted font must keep the
                // template's point size rather than shrink.
                if (own.width() <= room.width() && own.height() <= room.height()) {
                    EXPECT_EQ(font.pointSizeF(), tmpl->fontPoints) << where;
                }
            }
        }
    }
}

// The editor laid out for the same screens and scales: every combo box's text
// field holds its longest entry, every caption its text, and no control
// covers another.
TEST(ApplyTemplate, TheEditorsTextsGetWhatTheyNeedAtEveryScreenAndScale) {
    using namespace editmemo;
    // Each entry pairs a combo id with the widest text that combo must show.
    const std::pair<int, const char*> longest[] = {
        {kYear, "2000"},  {kMonth, "12"},     {kDay, "30"},    {kStartHour, "00"},     {kStartMinute, "00"},
        {kEndHour, "00"}, {kEndMinute, "00"}, {kBefore, "60"}, {kBackColor, "normal"}, {kTextColor, "Saturday"},
    };
    // These screens are the earlier list without the largest one.
    const QSize screens[] = {{1024, 768}, {1280, 800}, {1920, 1200}};
    for (const QSize screen : screens) {
        for (const qreal scale : {1.0, 1.5, 2.0}) {
            const QSize room =
                QSize(qRound(screen.width() / scale), qRound(screen.height() / scale) - 50) - kDialogChrome;
            QDialog dialog;
            const DialogControls controls = ApplyTemplate(dialog, kTemplate, FitTemplateFont(kTemplate, room));
            // The dialog is shown so that the style's geometry and isHidden reflect the laid-out
            // dialog.
            dialog.show();
            const std::string where = std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
                                      " scale " + std::to_string(scale);
            for (const auto& [id, text] : longest) {
                auto* combo = controls.Get<QComboBox>(id);
                QStyleOptionComboBox option;
                option.initFrom(combo);
                option.editable = combo->isEditable();
                option.frame = true;
                // The style's edit-field rectangle is the part of the combo that holds text,
                // without its frame and arrow.
                const QRect field =
                    combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
                const QFontMetrics fm(combo->font());
                // The label's or the edit field's own margins.
                const int need = fm.horizontalAdvance(QString::fromUtf8(text)) + (combo->isEditable() ? 6 : 2);
                EXPECT_GE(field.width(), need) << where << " \"" << text << "\"";
                EXPECT_GE(field.height(), fm.height()) << where << " \"" << text << "\"";
            }
            // Only direct children are checked, hidden ones are skipped, and buttons get 4 pixels
            // more than their text for their edges.
            for (const QWidget* w : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                const auto* label = qobject_cast<const QLabel*>(w);
                const auto* button = qobject_cast<const QAbstractButton*>(w);
                if (w->isHidden() || (label == nullptr && button == nullptr)) continue;
                const QString text = label ? label->text() : button->text();
                const int edges = label ? 0 : 4;
                EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(text) + edges)
                    << where << " \"" << text.toStdString() << "\"";
            }
            test::ExpectNoOverlap(dialog, "editor " + where);
        }
    }
}

TEST(ApplyTemplate, PlacesControlsFromTheFontsBaseUnits) {
    QDialog dialog;
    const DialogControls controls = ApplyTemplate(dialog, colorconfig::kTemplate);
    // All expected geometry is derived from the base units of the dialog's own font, so the test
    // holds for any default font.
    const DialogBaseUnits base = BaseUnitsOf(dialog.font());
    ASSERT_GT(base.x, 0);
    ASSERT_GT(base.y, 0);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("色の設定"));
    // Dialog units are a quarter of base.x across and an eighth of base.y down, and the +2 and +4
    // round to the nearest pixel. With base.x = 7, 238 units give (1666 + 2) / 4 = 417 pixels.
    EXPECT_EQ(dialog.size(), QSize((238 * base.x + 2) / 4, (125 * base.y + 4) / 8));

    auto* ok = controls.Get<QPushButton>(colorconfig::kOk);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    // The OK button's rectangle converts through the same base units.
    const DialogRect px = DialogUnitsToPixels({180, 84, 50, 14}, base);
    EXPECT_EQ(ok->geometry(), QRect(px.x, px.y, px.w, px.h));

    // The hidden buttons exist but are not shown; combo boxes keep their own height.
    dialog.show();
    EXPECT_FALSE(controls.Get<QPushButton>(colorconfig::kHiddenAdd1)->isVisible());
    EXPECT_TRUE(ok->isVisible());
    auto* names = controls.Get<QComboBox>(colorconfig::kBackNames);
    EXPECT_TRUE(names->isEditable());
    // Being an editable combo, the name list is placed at less than 60 dialog units of height.
    EXPECT_LT(names->height(), DialogUnitsToPixels({0, 0, 0, 60}, base).h);
}

TEST(ApplyTemplate, EveryAddressedIdOfTheEditorIsAControl) {
    QDialog dialog;
    const DialogControls controls = ApplyTemplate(dialog, editmemo::kTemplate);
    for (const DialogItem& item : editmemo::kTemplate.items) {
        // Static captions carry kStaticId and are not addressed, so they are skipped.
        if (item.id == kStaticId) continue;
        EXPECT_NE(controls.Get<QWidget>(item.id), nullptr) << item.id;
    }
    // The year list is not editable, while the start-minute field accepts typed text.
    EXPECT_FALSE(controls.Get<QComboBox>(editmemo::kYear)->isEditable());
    EXPECT_TRUE(controls.Get<QComboBox>(editmemo::kStartMinute)->isEditable());
    EXPECT_TRUE(controls.Get<QPushButton>(editmemo::kSave)->isDefault());
}

}  // namespace
}  // namespace pebble
