/*
 * Drives the colour configuration dialog through its combo boxes and buttons, with a recording
 * message box and a colour picker replaced by a lambda that logs the colour it was preset to and
 * returns a chosen answer. The fixture fills the dialog's back and text colour tables from the
 * built-in table plus an extra "pink" entry, and each test calls OnInitDialog before it touches a
 * control. The tests cover which names each group refuses, where new names land, that only a real
 * selection can be deleted, and what a missing current name becomes. The editor tests show that
 * the editor takes the dialog's tables only after OK, and that it then writes the colour file.
 */
#include "ui/dialogs/color_config_dlg.hpp"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/data/color_file.hpp"
#include "ui/dialogs/color_config_template.hpp"
#include "widgets/dialogs/editor_fixture.hpp"
#include "widgets/dialogs/no_overlap.hpp"

namespace pebble::test {
namespace {

using namespace colorconfig;

class ColorConfigTest : public ::testing::Test {
protected:
    // The picker lambda captures this, so it reads `answer` when it is called: a test can change
    // `answer` between clicks, or reset it to play a cancelled picker. Each call appends the
    // preset colour to `presets`, so a test can see what the picker was opened with.
    ColorConfigTest()
        : dialog(messages, [this](ColorRef initial, QWidget*) {
              presets.push_back(initial);
              return answer;
          }) {
        // Built-in names plus "pink" make the back list normal, pink, today, as the next test's
        // first check shows.
        ColorTable t;
        t.SetBuiltIns();
        t.buttonColors["pink"] = Rgb(255, 192, 203);
        // The maps and current names are set before OnInitDialog, which builds the combo boxes and
        // the sample from them.
        dialog.m_mapBack = t.buttonColors;
        dialog.m_mapText = t.fontColors;
        // The back name starts on "pink", a name that is not built in, so that it is selected at
        // start.
        dialog.m_strBackName = "pink";
        dialog.m_strTextName = "normal";
    }
    // The control is looked up by template id on each call rather than kept.
    QComboBox* Combo(int id) const { return dialog.Controls().Get<QComboBox>(id); }
    void Click(int id) { QTest::mouseClick(dialog.Controls().Get<QPushButton>(id), Qt::LeftButton); }
    QStringList Items(int id) const {
        QStringList out;
        for (int i = 0; i < Combo(id)->count(); ++i) out << Combo(id)->itemText(i);
        return out;
    }

    RecordingMessageBox messages;
    std::vector<ColorRef> presets;
    std::optional<ColorRef> answer = Rgb(1, 2, 3);
    // The dialog is declared last because members are initialised in declaration order, so
    // `messages`, `presets` and `answer` exist before the dialog takes them.
    CColorConfigDlg dialog;
};

TEST_F(ColorConfigTest, RefusesOnlyTheBuiltInNamesOfTheGroup) {
    dialog.OnInitDialog();
    struct Case {
        int combo;
        int button;
        const char* name;
        // A refusal of None means the name is accepted and the picker opens.
        MessageIcon refusal;  // None: the picker opens
    };
    // Each group refuses only its own built-in names: "today" is refused for the back but accepted
    // for the text, and "holiday" the other way round. The check is case-sensitive, so "Normal"
    // passes, and an empty name gives a Warning, not an Error.
    const Case cases[] = {
        {kBackNames, kBackAdd, "normal", MessageIcon::Error},   {kBackNames, kBackAdd, "today", MessageIcon::Error},
        {kBackNames, kBackAdd, "Sunday", MessageIcon::None},    {kBackNames, kBackAdd, "holiday", MessageIcon::None},
        {kTextNames, kTextAdd, "Saturday", MessageIcon::Error}, {kTextNames, kTextAdd, "holiday", MessageIcon::Error},
        {kTextNames, kTextAdd, "today", MessageIcon::None},     {kTextNames, kTextAdd, "Normal", MessageIcon::None},
        {kBackNames, kBackAdd, "", MessageIcon::Warning},       {kTextNames, kTextAdd, "", MessageIcon::Warning},
    };
    for (const Case& c : cases) {
        // Both records are cleared on each round, so each case sees only its own message and
        // picker call.
        messages.shown.clear();
        presets.clear();
        Combo(c.combo)->setEditText(QString::fromUtf8(c.name));
        Click(c.button);
        if (c.refusal == MessageIcon::None) {
            EXPECT_TRUE(messages.shown.empty()) << c.name;
            // A name new to its group opens the picker at kNewColorPreset, not at a colour taken
            // from the other group.
            EXPECT_EQ(presets, std::vector<ColorRef>{kNewColorPreset}) << c.name;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.name;
            EXPECT_EQ(messages.shown[0].icon, c.refusal) << c.name;
            EXPECT_TRUE(presets.empty()) << c.name;
        }
    }
    // The last case in the table is the empty text name, so this checks the wording of the
    // empty-name warning.
    EXPECT_EQ(messages.shown.back().text, "まず名前を入力してください");
    const std::string current = dialog.m_strTextName;
    const ColorRef shown = dialog.Sample()->m_crText;
    Combo(kTextNames)->setEditText(QStringLiteral("Sunday"));
    Click(kTextAdd);
    // The refusal names the text group's built-in names, not the back group's.
    EXPECT_EQ(messages.shown.back().text, "基本名の色は変更できません．\n基本名：normal/Saturday/Sunday/holiday");
    // A refusal leaves the current name and the sample as they were.
    EXPECT_EQ(dialog.m_strTextName, current);
    EXPECT_EQ(dialog.Sample()->m_crText, shown);
}

// Typed text stays typed text when the field is left or Enter is pressed:
// only a choice from the list selects, so "削除" deletes nothing typed.
TEST_F(ColorConfigTest, TypedTextNeverTurnsIntoASelection) {
    dialog.OnInitDialog();
    QComboBox* combo = Combo(kBackNames);
    // The typed texts are an exact match, a different case and a prefix of the existing "pink"
    // entry, and none of them may become a selection.
    for (const QString& typed : {QStringLiteral("pink"), QStringLiteral("PINK"), QStringLiteral("pin")}) {
        // Clearing the index first means no selection left by an earlier round can make the delete
        // work.
        combo->setCurrentIndex(-1);
        combo->setEditText(typed);
        // editingFinished and Return are the two ways a QComboBox could turn typed text into a
        // matching item.
        emit combo->lineEdit()->editingFinished();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(combo->currentIndex(), -1) << typed.toStdString();
        EXPECT_EQ(combo->currentText(), typed);
        Click(kBackDelete);
        EXPECT_TRUE(dialog.m_mapBack.contains("pink")) << typed.toStdString();
        // With nothing selected, the delete removes nothing, and the sample ends up showing the
        // colour of "normal".
        EXPECT_EQ(dialog.Sample()->m_crBack, dialog.m_mapBack.at("normal"));
    }
}

TEST_F(ColorConfigTest, NewNamesGoOnTopAndChangesRepaintTheSample) {
    dialog.OnInitDialog();
    EXPECT_EQ(Items(kBackNames), (QStringList{"normal", "pink", "today"}));
    EXPECT_EQ(Combo(kBackNames)->currentText(), QStringLiteral("pink"));

    // "blue" goes in at index 0 and becomes the selection, and the fixture's picker answer Rgb(1,
    // 2, 3) becomes both its colour and the sample's.
    Combo(kBackNames)->setEditText(QStringLiteral("blue"));
    Click(kBackAdd);
    EXPECT_EQ(Items(kBackNames), (QStringList{"blue", "normal", "pink", "today"}));
    EXPECT_EQ(Combo(kBackNames)->currentIndex(), 0);
    EXPECT_EQ(dialog.m_mapBack.at("blue"), Rgb(1, 2, 3));
    EXPECT_EQ(dialog.Sample()->m_crBack, Rgb(1, 2, 3));

    // Adding a name that already exists opens the picker at that name's current colour, keeps the
    // list at four entries and repaints the sample with the new answer.
    answer = Rgb(9, 9, 9);
    Combo(kBackNames)->setEditText(QStringLiteral("pink"));
    Click(kBackAdd);
    EXPECT_EQ(presets.back(), Rgb(255, 192, 203));  // preset to the name's colour
    EXPECT_EQ(Items(kBackNames).size(), 4);
    EXPECT_EQ(dialog.Sample()->m_crBack, Rgb(9, 9, 9));

    // A cancelled picker adds no entry and leaves the sample as it was.
    answer.reset();  // the picker is cancelled
    Combo(kBackNames)->setEditText(QStringLiteral("green"));
    Click(kBackAdd);
    EXPECT_FALSE(dialog.m_mapBack.contains("green"));
    EXPECT_EQ(Items(kBackNames).size(), 4);
    EXPECT_EQ(dialog.Sample()->m_crBack, Rgb(9, 9, 9));
}

TEST_F(ColorConfigTest, DeleteTakesTheSelectedEntryOnly) {
    dialog.OnInitDialog();
    // After the delete with nothing selected, the selection moves to index 0 and m_strBackName
    // follows it to "normal".
    Combo(kBackNames)->setCurrentIndex(-1);
    Combo(kBackNames)->setEditText(QStringLiteral("pink"));  // typed, nothing selected
    Click(kBackDelete);
    EXPECT_TRUE(dialog.m_mapBack.contains("pink"));
    EXPECT_EQ(Combo(kBackNames)->currentIndex(), 0);
    EXPECT_EQ(dialog.m_strBackName, "normal");

    // Only a choice from the list makes the delete remove the entry.
    Choose(Combo(kBackNames), QStringLiteral("pink"));
    Click(kBackDelete);
    EXPECT_FALSE(dialog.m_mapBack.contains("pink"));
    EXPECT_EQ(Items(kBackNames), (QStringList{"normal", "today"}));

    // A built-in name of the text group is refused with an Error even when it is properly
    // selected.
    Choose(Combo(kTextNames), QStringLiteral("holiday"));
    Click(kTextDelete);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "基本名は削除できません．\n基本名：normal/Saturday/Sunday/holiday");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialog.m_mapText.contains("holiday"));
}

TEST_F(ColorConfigTest, MissingCurrentNameSelectsNothingAndComesBackBlack) {
    // The current text name is set before OnInitDialog to a name missing from the map.
    dialog.m_strTextName = "violet";
    dialog.OnInitDialog();
    EXPECT_EQ(Combo(kTextNames)->currentIndex(), -1);
    Click(kOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // On OK the missing current name is added to the map in black, and both current names are
    // kept.
    EXPECT_EQ(dialog.m_mapText.at("violet"), Rgb(0, 0, 0));
    EXPECT_EQ(dialog.m_strTextName, "violet");
    EXPECT_EQ(dialog.m_strBackName, "pink");
}

// The samples cover no control, and the dialogs offer no minimise or
// maximise button.
TEST_F(EditorTest, SamplesCoverNoControl) {
    Edit(2005, 3, 16, [&] {
        test::ExpectNoOverlap(*editor, "editor");
        test::SaveShot(*editor, QStringLiteral("editor"));
        RecordingMessageBox none;
        // This second dialog gets the fixture's colour tables, so its lists hold real entries
        // while the overlap and screenshot checks run.
        CColorConfigDlg config(none);
        config.m_mapBack = colors.buttonColors;
        config.m_mapText = colors.fontColors;
        config.m_strBackName = config.m_strTextName = "normal";
        config.OnInitDialog();
        test::ExpectNoOverlap(config, "colour configuration");
        test::SaveShot(config, QStringLiteral("color_config"));
        // The cast gives the initializer list a single element type.
        for (const QWidget* dialog : {static_cast<const QWidget*>(editor), static_cast<const QWidget*>(&config)}) {
            EXPECT_FALSE(
                dialog->windowFlags().testAnyFlags(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
            EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        }
        // Every column caption fits its column.
        const QTreeWidget* list = editor->Controls().Get<QTreeWidget>(editmemo::kTimeList);
        for (int i = 0; i < list->columnCount(); ++i) {
            const QString caption = list->headerItem()->text(i);
            EXPECT_GE(list->columnWidth(i), list->fontMetrics().horizontalAdvance(caption)) << caption.toStdString();
        }
    });
}

// The editor takes the dialog's tables only after OK, and then writes them.
TEST_F(EditorTest, ColourConfigurationOkWritesTheColourFileCancelChangesNothing) {
    Edit(2005, 3, 16, [&] {
        // runColorConfig stands in for showing the dialog, and its return value is taken as the
        // dialog's result. A rejected dialog must leave the session's table alone and write no
        // colour file.
        editor->runColorConfig = [](CColorConfigDlg& d) {
            d.OnInitDialog();
            d.m_mapBack["mint"] = Rgb(200, 255, 200);
            return static_cast<int>(QDialog::Rejected);
        };
        Click(editmemo::kAddColor);
        EXPECT_FALSE(Session().Colors().buttonColors.contains("mint"));
        EXPECT_FALSE(QFile::exists(QString::fromStdString(ColorFilePath(folder.Path()))));

        editor->runColorConfig = [](CColorConfigDlg& d) {
            d.OnInitDialog();
            d.m_mapBack["mint"] = Rgb(200, 255, 200);
            d.m_strBackName = "mint";
            return static_cast<int>(QDialog::Accepted);
        };
        Click(editmemo::kAddColor);
        // After an accepted dialog the editor's back combo, its session and its swatch all follow
        // the name and colour chosen.
        EXPECT_EQ(Combo(editmemo::kBackColor)->currentText(), QStringLiteral("mint"));
        EXPECT_EQ(Session().BackName(), "mint");
        EXPECT_EQ(Swatch()->m_crBack, Rgb(200, 255, 200));
        ColorTable onDisk;
        ASSERT_TRUE(ReadColorFile(onDisk, ColorFilePath(folder.Path())));
        EXPECT_EQ(onDisk.buttonColors.at("mint"), Rgb(200, 255, 200));
        // OK in the colour dialog writes the colour file only, and the month file stays absent.
        EXPECT_FALSE(
            QFile::exists(QString::fromStdString(MonthFilePath(folder.Path(), "200503"))));  // the day is not saved
    });
}

}  // namespace
}  // namespace pebble::test
