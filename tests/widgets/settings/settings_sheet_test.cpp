/*
 * Tests the CPSheetConfig settings dialog page by page. Open builds the sheet with the fixture's
 * service doubles and a file chooser that hands out answers queued in chosen_. It then runs
 * before_ to seed page members, shows the sheet and selects a tab. Tests find controls by id
 * through each page's Controls(), click or type, then accept or reject. They read back page
 * members, TakeBack results, the word-list files in the scratch data folder and the recorded
 * message boxes. Further tests check tab order, assistive names and layout, and Qt's file dialog
 * under its Japanese translation.
 */
#include "ui/settings/settings_sheet.hpp"
#include "ui/settings/settings_command.hpp"
#include "ui/settings/sound_page.hpp"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/data/paths.hpp"
#include "core/data/word_list.hpp"
#include "support/scoped_dir.hpp"
#include "support/service_doubles.hpp"
#include "widgets/dialogs/no_overlap.hpp"

namespace pebble {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps "\r\n" as the word-list files hold it. A missing file reads as empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Written in binary so the test's line ends reach the file unchanged.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class SettingsSheetTest : public ::testing::Test {
protected:
    // A sheet on the given page, shown as the frame would show it.
    CPSheetConfig& Open(int page = 0) {
        sheet_ = std::make_unique<CPSheetConfig>(QString::fromUtf8(kSettingsCaption), nullptr, 0, doubles_.services,
                                                 [this](QWidget*) {
                                                     // Each Browse click takes the next queued answer.
                                                     // std::nullopt stands for a cancelled chooser.
                                                     std::optional<QString> next = chosen_.front();
                                                     chosen_.pop_front();
                                                     return next;
                                                 });
        // Runs before show, while pages are not yet created, so the seeded members are what the
        // pages show.
        before_(*sheet_);
        sheet_->show();
        // Pages are created when first shown, so this creates the chosen page as well.
        sheet_->Tabs().setCurrentIndex(page);
        return *sheet_;
    }

    template <class T>
    static T* Control(const SheetPage& page, int id) {
        // Looks the control up by its page id and type.
        return page.Controls().Get<T>(id);
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void Type(const SheetPage& page, const char* text) {
        // Sets the field only: nothing is added until Add is clicked.
        Control<QLineEdit>(page, CWordListPage::kText)->setText(QString::fromUtf8(text));
    }
    static QStringList Shown(const SheetPage& page) {
        // The list's texts in the order shown.
        QStringList items;
        const auto* list = Control<QListWidget>(page, CWordListPage::kList);
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }

    test::ScopedDataFolder folder_{"pebble-sheet"};
    const std::string dir_ = folder_.Path();
    test::ServiceDoubles doubles_{dir_};
    RecordingMessageBox& messages_ = doubles_.messages;
    RecordingShellOpen& opener_ = doubles_.opener;
    std::deque<std::optional<QString>> chosen_;
    // A no-op unless a test replaces it. A replacement stays in place for every later Open in that
    // test.
    std::function<void(CPSheetConfig&)> before_ = [](CPSheetConfig&) {};
    std::unique_ptr<CPSheetConfig> sheet_;
};

TEST_F(SettingsSheetTest, SevenTabsOkAndCancelAndOnlyShownPagesCreated) {
    CPSheetConfig& sheet = Open();
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("アプリケーション設定"));
    QStringList tabs;
    for (int i = 0; i < sheet.Tabs().count(); ++i) tabs << sheet.Tabs().tabText(i);
    EXPECT_EQ(tabs,
              (QStringList{"ドッキング", "アラーム", "属性", "スケジュールメモ", "バージョン情報", "祝日", "同期"}));
    const auto* box = sheet.findChild<QDialogButtonBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->buttons().size(), 2);
    EXPECT_EQ(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    // Only the first page exists at start. The attribute page appears once tab 2 is selected.
    EXPECT_TRUE(sheet.m_page01.IsCreated());
    EXPECT_FALSE(sheet.m_page11.IsCreated());
    EXPECT_FALSE(sheet.m_page21.IsCreated());
    sheet.Tabs().setCurrentIndex(2);
    EXPECT_TRUE(sheet.m_page21.IsCreated());
}

TEST_F(SettingsSheetTest, EdgePageKeepsExactlyOneButtonPressed) {
    using E = CPPageConfig01;
    struct Case {
        Edge given;
        std::vector<int> clicks;
        int pressedAtStart;
        Edge result;
        bool changed;
    };
    // Each case gives the edge handed in, the buttons clicked, the button pressed at start, the
    // edge after OK and whether PositionChanged reports a change.
    const Case cases[] = {
        {Edge::kRight, {E::kLeft}, E::kRight, Edge::kLeft, true},
        {Edge::kTop, {E::kRight, E::kUp}, E::kUp, Edge::kTop, false},  // back to the first edge: no re-docking
        {Edge::kTop, {E::kUp}, E::kUp, Edge::kTop, false},             // the pressed button stays pressed
        {Edge::kLeft, {E::kDown, E::kDown}, E::kLeft, Edge::kBottom, true},
    };
    for (const Case& c : cases) {
        before_ = [&](CPSheetConfig& s) { s.m_page01.m_nPosition = c.given; };
        CPSheetConfig& sheet = Open();
        const CPPageConfig01& page = sheet.m_page01;
        for (int id : {E::kUp, E::kRight, E::kLeft, E::kDown})
            EXPECT_EQ(Control<QPushButton>(page, id)->isChecked(), id == c.pressedAtStart)
                << EdgeCode(c.given) << ' ' << id;
        for (int id : c.clicks) Click(Control<QPushButton>(page, id));
        int pressed = 0;
        // isChecked adds 0 or 1, so this counts the pressed buttons.
        for (int id : {E::kUp, E::kRight, E::kLeft, E::kDown}) pressed += Control<QPushButton>(page, id)->isChecked();
        EXPECT_EQ(pressed, 1) << EdgeCode(c.given);
        sheet.accept();
        EXPECT_EQ(page.m_nPosition, c.result) << EdgeCode(c.given);
        EXPECT_EQ(page.PositionChanged(), c.changed) << EdgeCode(c.given);
    }
}

TEST_F(SettingsSheetTest, EdgePageOffersThePrimaryAndEachMonitorByNameAndSize) {
    using E = CPPageConfig01;
    // Rectangles are left, top, right, bottom: HDMI-1 is 2304 - 1280 = 1024 wide and 768 high, as
    // its item reads.
    const std::vector<Monitor> monitors{{"DP-1", {0, 0, 1280, 800}, true}, {"HDMI-1", {1280, 0, 2304, 768}, false}};
    struct Case {
        const char* given;
        QStringList items;
        int shown;
        int pick;  // -1: leave as shown
        const char* result;
    } cases[] = {
        {"", {"プライマリモニター", "DP-1 (1280×800)", "HDMI-1 (1024×768)"}, 0, 2, "HDMI-1"},
        {"HDMI-1", {"プライマリモニター", "DP-1 (1280×800)", "HDMI-1 (1024×768)"}, 2, 0, ""},
        // Unplugged now: kept on the list and handed back unless changed.
        {"VGA-1",
         {"プライマリモニター", "DP-1 (1280×800)", "HDMI-1 (1024×768)", "VGA-1 (接続されていません)"},
         3,
         -1,
         "VGA-1"},
    };
    for (const Case& c : cases) {
        before_ = [&](CPSheetConfig& s) {
            s.m_page01.m_monitors = monitors;
            // The last field is the monitor name; the empty one stands for the primary.
            HandIn(s, BarSettings{Edge::kTop, false, false, "", 1, true, c.given});
        };
        CPSheetConfig& sheet = Open();
        auto* combo = Control<QComboBox>(sheet.m_page01, E::kMonitor);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        EXPECT_EQ(items, c.items) << c.given;
        EXPECT_EQ(combo->currentIndex(), c.shown) << c.given;
        if (c.pick >= 0) combo->setCurrentIndex(c.pick);
        sheet.accept();
        // TakeBack copies the accepted pages over the defaults given, so only the monitor is
        // compared here.
        EXPECT_EQ(TakeBack(sheet, BarSettings{}).monitor, c.result) << c.given;
    }
}

TEST_F(SettingsSheetTest, SoundPageBrowsesOnlyWhenTicked) {
    before_ = [](CPSheetConfig& s) {
        s.m_page11.m_bSound = 0;
        // The member holds Shift_JIS bytes, and the field shows them decoded.
        s.m_page11.m_strFileName = "/snd/\x83\x41\x83\x89\x81\x5b\x83\x80.wav";  // アラーム in Shift_JIS
    };
    CPSheetConfig& sheet = Open(1);
    const CPPageConfig11& page = sheet.m_page11;
    auto* browse = Control<QPushButton>(page, CPPageConfig11::kBrowse);
    auto* name = Control<QLineEdit>(page, CPPageConfig11::kFileName);
    EXPECT_TRUE(name->isReadOnly());
    EXPECT_EQ(name->text(), QStringLiteral("/snd/アラーム.wav"));
    // Browse works only while the sound is ticked.
    EXPECT_FALSE(browse->isEnabled());

    Click(Control<QCheckBox>(page, CPPageConfig11::kSound));
    EXPECT_TRUE(browse->isEnabled());
    // The first Browse gets a cancel and the second gets a path.
    chosen_ = {std::nullopt, QStringLiteral("/snd/new.wav")};
    Click(browse);  // cancelled: the path stays
    EXPECT_EQ(name->text(), QStringLiteral("/snd/アラーム.wav"));
    Click(browse);
    EXPECT_EQ(name->text(), QStringLiteral("/snd/new.wav"));
    Click(Control<QCheckBox>(page, CPPageConfig11::kSound));  // cleared again: the path is kept
    EXPECT_FALSE(browse->isEnabled());

    sheet.accept();
    EXPECT_EQ(page.m_bSound, 0);
    // OK keeps the sound off but stores the path that was chosen.
    EXPECT_EQ(page.m_strFileName, "/snd/new.wav");
}

TEST_F(SettingsSheetTest, CancelHandsNothingBack) {
    before_ = [](CPSheetConfig& s) {
        s.m_page01.m_nPosition = Edge::kTop;
        s.m_page11.m_bSound = 1;
        s.m_page11.m_strFileName = "a.wav";
    };
    CPSheetConfig& sheet = Open(1);
    // The chooser's path and the tick change the page's controls only.
    chosen_ = {QStringLiteral("/b.wav")};
    Click(Control<QPushButton>(sheet.m_page11, CPPageConfig11::kBrowse));
    Click(Control<QCheckBox>(sheet.m_page11, CPPageConfig11::kSound));
    sheet.reject();
    // After Cancel both members still hold what was handed in.
    EXPECT_EQ(sheet.m_page11.m_bSound, 1);
    EXPECT_EQ(sheet.m_page11.m_strFileName, "a.wav");
}

TEST_F(SettingsSheetTest, AttributePageSortsOnTheFirstAddAndSavesOnOk) {
    const std::string file = WordListPath(dir_, WordList::Attributes);
    WriteFile(file, "b\r\na\r\n");
    CPSheetConfig& sheet = Open(2);
    const CPPageConfig21& page = sheet.m_page21;
    // The page keeps the file's order until a word is added.
    EXPECT_EQ(Shown(page), (QStringList{"b", "a"}));  // file order until the first add
    Type(page, "c");
    Click(Control<QPushButton>(page, CWordListPage::kAdd));
    EXPECT_EQ(Shown(page), (QStringList{"a", "b", "c"}));
    // The added word stays in the field.
    EXPECT_EQ(Control<QLineEdit>(page, CWordListPage::kText)->text(), QStringLiteral("c"));
    sheet.accept();
    // Saved sorted, one word per "\r\n" line.
    EXPECT_EQ(ReadFile(file), "a\r\nb\r\nc\r\n");
}

TEST_F(SettingsSheetTest, WordListEditsMarkTheListModifiedOnlyWhenItChanges) {
    struct Step {
        bool add;
        const char* text;
    };
    struct Case {
        int page;
        const char* file;
        std::vector<Step> steps;
        QStringList shown;
        bool modified;
    };
    // A file with an empty line shows whether the page wrote it back.
    const Case cases[] = {
        {3, "m\r\n\r\nk\r\n", {{true, "a"}}, {"m", "k", "a"}, true},            // memo: appended at the end
        {3, "m\r\n\r\nk\r\n", {{true, "m"}, {true, ""}}, {"m", "k"}, false},    // equal or empty: nothing
        {2, "m\r\n\r\nk\r\nm\r\n", {{false, "m"}}, {"k"}, true},                // every equal entry goes
        {2, "m\r\n\r\nk\r\n", {{false, "x"}, {false, ""}}, {"m", "k"}, false},  // nothing to delete
        {3, "m\r\n\r\nk\r\n", {{true, "a"}, {false, "a"}}, {"m", "k"}, true},   // stays modified
    };
    for (const Case& c : cases) {
        const WordList which = c.page == 2 ? WordList::Attributes : WordList::Memos;
        WriteFile(WordListPath(dir_, which), c.file);
        CPSheetConfig& sheet = Open(c.page);
        const CWordListPage& page = c.page == 2 ? static_cast<CWordListPage&>(sheet.m_page21) : sheet.m_page31;
        for (const Step& s : c.steps) {
            Type(page, s.text);
            Click(Control<QPushButton>(page, s.add ? CWordListPage::kAdd : CWordListPage::kDelete));
            if (!s.add) {
                // A delete empties the field whether or not it removed anything.
                EXPECT_TRUE(Control<QLineEdit>(page, CWordListPage::kText)->text().isEmpty());
            }
        }
        EXPECT_EQ(Shown(page), c.shown) << c.file;
        EXPECT_EQ(page.m_bModified, c.modified) << c.file;
        sheet.accept();
        // The file changes exactly when the list was modified: a rewrite would drop the empty
        // line, so the file would differ.
        EXPECT_EQ(ReadFile(WordListPath(dir_, which)) == c.file, !c.modified) << c.file;
    }
}

// A word typed but not added is asked about at OK; a character Shift_JIS
// cannot hold is named before the word is added.
TEST_F(SettingsSheetTest, WordsTypedButNotAddedOrNotKeptAreAskedAbout) {
    // Runs once with each answer, so both branches of the question at OK are covered.
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        const std::string file = WordListPath(dir_, WordList::Memos);
        WriteFile(file, "x\r\n");
        CPSheetConfig& sheet = Open(3);
        messages_.shown.clear();
        Type(sheet.m_page31, "typed");
        // The next box is answered with this value.
        messages_.answers = {answer};
        sheet.accept();
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_EQ(messages_.shown[0].buttons, MessageButtons::YesNo);
        // Yes adds the typed word at the end before saving; No saves the list as it was.
        EXPECT_EQ(ReadFile(file), answer == MessageAnswer::Yes ? "x\r\ntyped\r\n" : "x\r\n");
    }
    CPSheetConfig& sheet = Open(2);
    messages_.shown.clear();
    // ♥ has no Shift_JIS form, while 〜 is accepted, as the box text shows.
    Type(sheet.m_page21, "♥会議〜");
    messages_.answers = {MessageAnswer::No};
    Click(Control<QPushButton>(sheet.m_page21, CWordListPage::kAdd));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].text.find("保存できない文字があります：♥"), std::string::npos);
    EXPECT_EQ(messages_.shown[0].text.find("〜"), std::string::npos);  // kept as ～
    // The box is answered No and the word is not added.
    EXPECT_TRUE(Shown(sheet.m_page21).isEmpty());
}

// A sound file whose name the settings file cannot hold is refused.
TEST_F(SettingsSheetTest, SoundFileNameTheSettingsCannotHoldIsRefused) {
    before_ = [](CPSheetConfig& s) {
        s.m_page11.m_bSound = 1;
        s.m_page11.m_strFileName = "a.wav";
    };
    CPSheetConfig& sheet = Open(1);
    // The emoji cannot be stored, so the chosen path is refused.
    chosen_ = {QStringLiteral("/snd/ベル🔔.wav")};
    Click(Control<QPushButton>(sheet.m_page11, CPPageConfig11::kBrowse));
    // The field keeps the previous file name.
    EXPECT_EQ(Control<QLineEdit>(sheet.m_page11, CPPageConfig11::kFileName)->text(), QStringLiteral("a.wav"));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_NE(messages_.shown[0].text.find("🔔"), std::string::npos);
}

TEST_F(SettingsSheetTest, SelectingAnItemFillsTheFieldAndCancelWritesNothing) {
    const std::string file = WordListPath(dir_, WordList::Memos);
    WriteFile(file, "x\r\ny\r\n");
    CPSheetConfig& sheet = Open(3);
    // Choosing a row copies its text into the field, and Delete then works on that text.
    Control<QListWidget>(sheet.m_page31, CWordListPage::kList)->setCurrentRow(1);
    EXPECT_EQ(Control<QLineEdit>(sheet.m_page31, CWordListPage::kText)->text(), QStringLiteral("y"));
    Click(Control<QPushButton>(sheet.m_page31, CWordListPage::kDelete));
    sheet.reject();
    // After Cancel the deletion is not written.
    EXPECT_EQ(ReadFile(file), "x\r\ny\r\n");
}

TEST_F(SettingsSheetTest, FailedSaveWarnsAndTheSheetStillCloses) {
    CPSheetConfig& sheet = Open(2);
    Type(sheet.m_page21, "a");
    Click(Control<QPushButton>(sheet.m_page21, CWordListPage::kAdd));
    // The save at OK has nowhere to write.
    std::filesystem::remove_all(dir_);  // the data folder is gone
    sheet.accept();
    // The sheet closes as accepted and warns instead of staying open.
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "scheduleAttributes.txtへの書き込みに失敗しました");
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Warning);
}

TEST_F(SettingsSheetTest, AboutPageOpensTheWebPageAndWarnsWhenItCannot) {
    const std::string address = "https://pebblecal.test/";
    before_ = [&](CPSheetConfig& s) { s.m_about.m_webAddress = address; };
    CPSheetConfig& sheet = Open(4);
    QStringList labels;
    for (const auto* label : sheet.m_about.findChildren<QLabel*>()) labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("pebbleCAL version 1.32")));
    EXPECT_TRUE(labels.contains(QString::fromStdString(address)));
    EXPECT_TRUE(labels.contains(QStringLiteral("ライセンス: MIT")));
    auto* web = Control<QPushButton>(sheet.m_about, CAboutApplication::kGoToWeb);
    Click(web);
    Click(web);
    // Each click opens the address once.
    EXPECT_EQ(opener_.urls, (std::vector<std::string>(2, address)));
    EXPECT_TRUE(messages_.shown.empty());
    opener_.succeed = false;
    Click(web);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "ブラウザが起動できません");
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Warning);
    // A failed open warns and leaves the sheet open.
    EXPECT_TRUE(sheet.isVisible());
}

// A build without a web page shows no address and no button.
TEST_F(SettingsSheetTest, AboutPageWithoutAWebPageShowsNoneOfIt) {
    before_ = [](CPSheetConfig& s) { s.m_about.m_webAddress.clear(); };
    CPSheetConfig& sheet = Open(4);
    EXPECT_FALSE(Control<QPushButton>(sheet.m_about, CAboutApplication::kGoToWeb)->isVisible());
    EXPECT_FALSE(Control<QLabel>(sheet.m_about, CAboutApplication::kWebLine)->isVisible());
    for (const auto* label : sheet.m_about.findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("http"))) << label->text().toStdString();
    }
}

// Every tab shows at once and the sheet keeps one size on every page.
TEST_F(SettingsSheetTest, AllTabsShowAndEveryPageHasTheSameSize) {
    CPSheetConfig& sheet = Open();
    const QTabBar* bar = sheet.Tabs().tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        // Every tab fits in the bar, so the scroll buttons that the next loop checks are hidden.
        EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << bar->tabText(i).toStdString();
    }
    for (const auto* button : bar->findChildren<QAbstractButton*>()) EXPECT_FALSE(button->isVisible());
    const QSize size = sheet.size();
    for (int i = 0; i < sheet.Tabs().count(); ++i) {
        // processEvents lets the new page lay out before its size and overlaps are checked and its
        // picture is saved.
        sheet.Tabs().setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(sheet.size(), size) << i;
        test::ExpectNoOverlap(*sheet.Tabs().widget(i), "page " + std::to_string(i));
        test::SaveShot(sheet, QStringLiteral("settings_page%1").arg(i));
    }
}

// What assistive technology calls a control.
QString AccessibleName(QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); }

// Tab pressed on every page, from the tab bar: the page's controls in their
// order on screen (the edge buttons up, left, right, down; of the radio
// buttons the chosen one), then OK and Cancel, then the tab bar again.
TEST_F(SettingsSheetTest, TabReachesEveryPagesControlsBeforeOkAndCancel) {
    CPSheetConfig& sheet = Open();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    const std::vector<QStringList> expected{
        {"上", "左", "右", "下", "ログイン時に起動する", "ドッキングするモニター"},
        {"通知ダイアログとともにサウンドを鳴らす", "サウンドファイル", "デスクトップの通知にも表示する"},
        {"属性", "追加", "属性の一覧", "削除"},
        {"メモ", "追加", "メモの一覧", "削除"},
        {"データの保存先"},
        {"2003〜2006年の祝日法（従来どおり）", "六曜を表示する"},
        {"同期する", "サーバーのアドレス", "ユーザー名", "パスワード", "カレンダー"},
    };
    // For each page the focus starts on the tab bar and moves with Tab until it comes back to the
    // bar.
    for (int page = 0; page < sheet.Tabs().count(); ++page) {
        sheet.Tabs().setCurrentIndex(page);
        sheet.Tabs().tabBar()->setFocus();
        QStringList order;
        // At most 12 presses, so focus that never returns to the bar ends the loop.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == sheet.Tabs().tabBar()) break;
            order << AccessibleName(QApplication::focusWidget());
        }
        // OK and Cancel follow every page's own controls.
        const QStringList wanted = expected[static_cast<std::size_t>(page)] + QStringList{"OK", "キャンセル"};
        EXPECT_EQ(order, wanted) << page;
    }
}

// The edge buttons, the text fields and the lists have names.
TEST_F(SettingsSheetTest, ControlsAreNamedForAssistiveTechnology) {
    CPSheetConfig& sheet = Open();
    using E = CPPageConfig01;
    QStringList edges;
    for (const int id : {E::kUp, E::kLeft, E::kRight, E::kDown})
        edges << AccessibleName(Control<QPushButton>(sheet.m_page01, id));
    EXPECT_EQ(edges, (QStringList{"上", "左", "右", "下"}));
    QAccessibleInterface* monitor =
        QAccessible::queryAccessibleInterface(Control<QComboBox>(sheet.m_page01, E::kMonitor));
    // The combo box is named by the label it is related to, not by a name of its own.
    const auto labels = monitor->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "ドッキングするモニター");
}

// The word-list pages name the files their lists are written to.
TEST_F(SettingsSheetTest, WordListPagesNameTheirRealFiles) {
    CPSheetConfig& sheet = Open();
    const std::pair<const SheetPage*, WordList> pages[] = {{&sheet.m_page21, WordList::Attributes},
                                                           {&sheet.m_page31, WordList::Memos}};
    // Showing both pages creates them before their labels are read.
    for (int tab : {2, 3}) sheet.Tabs().setCurrentIndex(tab);
    for (const auto& [page, which] : pages) {
        const QString file = QString::fromStdString(fs::path(WordListPath(dir_, which)).filename().string());
        QStringList texts;
        for (const auto* label : page->findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.join('\n').contains(QStringLiteral("編集結果は") + file)) << file.toStdString();
        // The save-failure message starts with the same file name.
        EXPECT_TRUE(QString::fromUtf8(WordListSaveFailureMessage(which).data()).startsWith(file));
    }
}

TEST_F(SettingsSheetTest, HolidayPageChoosesTheRuleSet) {
    // 1 selects the current law.
    before_ = [](CPSheetConfig& s) { s.m_page41.m_nHolidays = 1; };
    CPSheetConfig& sheet = Open(5);
    auto* fixed = Control<QRadioButton>(sheet.m_page41, CPPageConfig41::kFixedLaw);
    EXPECT_TRUE(Control<QRadioButton>(sheet.m_page41, CPPageConfig41::kCurrentLaw)->isChecked());
    EXPECT_EQ(fixed->text(), QStringLiteral("2003〜2006年の祝日法（従来どおり）"));
    Click(fixed);
    auto* rokuyo = Control<QCheckBox>(sheet.m_page41, CPPageConfig41::kRokuyo);
    EXPECT_EQ(rokuyo->text(), QStringLiteral("六曜を表示する"));
    EXPECT_FALSE(rokuyo->isChecked());
    // The click lands 4 pixels in from the left, on the box itself rather than on its text.
    QTest::mouseClick(rokuyo, Qt::LeftButton, {}, QPoint(4, rokuyo->height() / 2));  // on its box
    sheet.accept();
    // The fixed law is stored as 0, and the ticked rokuyo box comes back through TakeBack.
    EXPECT_EQ(sheet.m_page41.m_nHolidays, 0);
    EXPECT_TRUE(TakeBack(sheet, BarSettings{}).rokuyo);
}

TEST_F(SettingsSheetTest, TheBarsValuesGoInAndComeBackAfterOk) {
    // The fields are edge, auto-hide, sound, sound file, holidays and notify, in that order.
    const BarSettings current{Edge::kRight, true, false, "a.wav", 1, true};
    before_ = [&](CPSheetConfig& s) { HandIn(s, current); };
    CPSheetConfig& sheet = Open(1);
    EXPECT_TRUE(Control<QPushButton>(sheet.m_page01, CPPageConfig01::kRight)->isChecked());
    // The two clicks turn the sound on and the desktop notifications off.
    Click(Control<QCheckBox>(sheet.m_page11, CPPageConfig11::kSound));
    Click(Control<QCheckBox>(sheet.m_page11, CPPageConfig11::kNotify));
    sheet.Tabs().setCurrentIndex(5);
    Click(Control<QRadioButton>(sheet.m_page41, CPPageConfig41::kFixedLaw));
    sheet.accept();
    const BarSettings back = TakeBack(sheet, current);
    EXPECT_EQ(back.edge, Edge::kRight);
    EXPECT_TRUE(back.autoHide);
    EXPECT_TRUE(back.soundOn);
    EXPECT_EQ(back.soundFile, "a.wav");
    EXPECT_EQ(back.holidays, 0);
    EXPECT_FALSE(back.notifyOn);

    before_ = [&](CPSheetConfig& s) { HandIn(s, current); };
    CPSheetConfig& again = Open(0);
    Click(Control<QPushButton>(again.m_page01, CPPageConfig01::kDown));
    again.accept();
    EXPECT_EQ(TakeBack(again, current).edge, Edge::kBottom);
    // The holiday page was not shown in this sheet, so it hands back the 1 it received.
    EXPECT_EQ(TakeBack(again, current).holidays, 1);  // a page never shown keeps the value handed in
}

// Qt's own file dialog, in Japanese as the bar runs it: a file's and a
// folder's type read in Japanese, and no column cuts its heading or texts.
TEST(SoundFileDialogTest, TypesReadInJapaneseAndColumnsFitTheirTexts) {
    QTranslator japanese;
    // Loads Qt's own Japanese strings from the Qt installation. The test stops here if they are
    // missing.
    ASSERT_TRUE(japanese.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&japanese);
    test::ScopedDir scratch{"pebble-sounds"};
    const QString dir = QString::fromStdString(scratch.Path());
    fs::create_directory(scratch.Path() + "/鐘の音");
    WriteFile(scratch.Path() + "/alarm.wav", "RIFF");

    SoundFileDialog dialog(nullptr);
    auto* model = dialog.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    dialog.setDirectory(dir);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The folder may have finished loading before the spy was attached, so the wait happens only
    // if no signal was caught.
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait());
    QCoreApplication::processEvents();

    const auto type = [model](const QString& path) {
        const QModelIndex name = model->index(path);
        // Column 2 of QFileSystemModel is the type column.
        return model->index(name.row(), 2, name.parent()).data().toString();
    };
    EXPECT_EQ(type(dir + QStringLiteral("/鐘の音")), QStringLiteral("フォルダー"));
    EXPECT_EQ(type(dir + QStringLiteral("/alarm.wav")), QStringLiteral("WAV ファイル"));

    const auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(list, nullptr);
    const QHeaderView* header = list->header();
    const QModelIndex root = model->index(dir);
    ASSERT_EQ(model->rowCount(root), 2);
    // The header's margin applies on both sides of a heading.
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Column 0, the name column, is not checked.
    for (int column = 1; column < header->count(); ++column) {
        const QString heading = model->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(heading) + headerMargins)
            << heading.toStdString();
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QString text = model->index(row, column, root).data().toString();
            EXPECT_GE(header->sectionSize(column), list->fontMetrics().horizontalAdvance(text) + 4)
                << text.toStdString();
        }
    }
    // The dialog is as wide as its columns need, where the screen has room.
    EXPECT_TRUE(header->length() <= list->viewport()->width() ||
                dialog.width() >= dialog.screen()->availableGeometry().width())
        << header->length() << " in " << list->viewport()->width();
    QDir().mkpath(PEBBLE_ARTEFACTS);
    dialog.grab().save(QStringLiteral(PEBBLE_ARTEFACTS "/sound_file_dialog.png"));
    // Removing the translator returns later tests in this binary to untranslated Qt strings.
    QCoreApplication::removeTranslator(&japanese);
}

}  // namespace
}  // namespace pebble
