// The sync page and the runner behind it, with a script standing in for
// pebblecal-cli: it logs its arguments and standard input and answers as
// the real one does.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/scoped_dir.hpp"
#include "support/service_doubles.hpp"
#include "ui/settings/settings_command.hpp"
#include "ui/settings/settings_sheet.hpp"
#include "ui/sync/sync_runner.hpp"
#include "widgets/dialogs/no_overlap.hpp"

namespace pebble {
namespace {

constexpr int kWaitMs = 60000;  // a loaded machine is slow, never wrong

// Each call but --has-password (a password is kept once "kept" exists)
// appends "args: ..." and "stdin: ..." to calls.log; a sync fails while the
// file "down" exists, shows the key of "key" unless that is pinned, refuses
// plain http while "remote" exists unless allowed, and stops before
// deleting while "wiped" exists, unless --force-delete is given.
constexpr const char* kCli = R"(#!/bin/sh
here=$(dirname "$0")
case "$*" in *--has-password*)
  if [ -e "$here/kept" ]; then echo "result ok password=1"; else echo "result ok password=0"; fi; exit 0 ;;
esac
input=$(cat)
echo "args: $*" >> "$here/calls.log"
echo "stdin: $input" >> "$here/calls.log"
if [ -e "$here/key" ]; then
  key=$(cat "$here/key")
  case "$*" in *"--pin $key"*) ;; *)
    echo "result failed reason=untrusted pin=$key https://dav.test/: SSL peer certificate was not OK"; exit 1 ;;
  esac
fi
if [ -e "$here/remote" ]; then case "$*" in *--allow-http*) ;; *)
  echo "result failed reason=http http://dav.test/: plain http to another machine"; exit 1 ;;
esac; fi
case "$*" in
*--list-calendars*) printf 'calendar http://dav.test/alice/work/\t仕事\ncalendar http://dav.test/alice/home/\tHome\nresult ok calendars=2\n' ;;
*--store-password*) touch "$here/kept"; echo "result ok" ;;
*)
  if [ -e "$here/down" ]; then echo "result failed reason=network http://dav.test/: no answer"; exit 1; fi
  case "$*" in *--force-delete*) ;; *)
    if [ -e "$here/wiped" ]; then echo "result refused-delete gone-here=3 gone-server=0 known=4"; exit 1; fi ;;
  esac
  printf '+ here 2005-03-22 09:00 dentist\nconflict: 2005-03-21 10:00 room 3: both versions kept\n'
  echo "result ok here=1 server=0 conflicts=1" ;;
esac
)";

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SyncPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(cli_) << kCli;
        std::filesystem::permissions(cli_, std::filesystem::perms::owner_all);
    }

    CPSheetConfig& Open(const SyncSettings& settings) {
        sheet_ = std::make_unique<CPSheetConfig>(QString::fromUtf8(kSettingsCaption), nullptr, 0, doubles_.services);
        sheet_->syncPage.settings = settings;
        sheet_->syncPage.runner = &runner_;
        sheet_->show();
        sheet_->Tabs().setCurrentIndex(sheet_->Tabs().indexOf(&sheet_->syncPage));
        return *sheet_;
    }
    template <class T>
    T* Control(int id) const {
        return sheet_->syncPage.Controls().Get<T>(id);
    }
    QString Result() const { return Control<QLabel>(SyncPage::kResult)->text(); }
    std::string Calls() const { return ReadFile(dir_.Path() + "/calls.log"); }

    test::ScopedDir dir_{"pebble-sync-page"};
    const std::string cli_ = dir_.Path() + "/pebblecal-cli";
    test::ServiceDoubles doubles_{dir_.Path()};
    SyncRunner runner_{doubles_.messages, QString::fromStdString(cli_), "/data/folder"};
    std::unique_ptr<CPSheetConfig> sheet_;
};

TEST_F(SyncPageTest, CalendarsComeFromTheServerAndThePasswordOnlyOnStandardInput) {
    Open({true, "http://dav.test/", "alice", "http://dav.test/alice/home/"});
    EXPECT_EQ(sheet_->Tabs().tabText(sheet_->Tabs().indexOf(&sheet_->syncPage)), QStringLiteral("同期"));
    EXPECT_TRUE(Control<QCheckBox>(SyncPage::kOn)->isChecked());
    EXPECT_EQ(Control<QLineEdit>(SyncPage::kPassword)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Result(), QStringLiteral("まだ同期していません"));
    QTest::qWait(500);  // the keyring's answer, if a wrong one came
    EXPECT_EQ(Control<QLabel>(SyncPage::kKept)->text(), QString());
    Control<QLineEdit>(SyncPage::kPassword)->setText(QStringLiteral("s3cret"));
    QTest::mouseClick(Control<QPushButton>(SyncPage::kFind), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Result().contains(QStringLiteral("2 個")); }, kWaitMs))
        << Result().toStdString();
    auto* calendars = Control<QComboBox>(SyncPage::kCalendar);
    ASSERT_EQ(calendars->count(), 3);
    EXPECT_EQ(calendars->itemText(1), QStringLiteral("仕事"));
    EXPECT_EQ(calendars->currentText(), QStringLiteral("Home"));  // the choice kept
    EXPECT_EQ(Calls(),
              "args: sync --url http://dav.test/ --dir /data/folder --user alice --calendar "
              "http://dav.test/alice/home/ --list-calendars --password-stdin\nstdin: s3cret\n");

    calendars->setCurrentIndex(1);
    Control<QCheckBox>(SyncPage::kOn)->setChecked(false);
    sheet_->accept();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runner_.Running(); }, kWaitMs));
    // OK keeps the password in the keyring, and nowhere else.
    EXPECT_NE(Calls().find("args: sync --url http://dav.test/ --user alice --store-password\nstdin: s3cret\n"),
              std::string::npos)
        << Calls();
    const SyncSettings kept = TakeBack(*sheet_, BarSettings{}).sync;
    EXPECT_EQ(kept, (SyncSettings{false, "http://dav.test/", "alice", "http://dav.test/alice/work/"}));

    // Opened again, the page says the keyring holds it without reading it.
    Open(kept);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Control<QLabel>(SyncPage::kKept)->text() == QStringLiteral("保存済み"); },
                                kWaitMs));
    EXPECT_EQ(Control<QLineEdit>(SyncPage::kPassword)->text(), QString());
    test::SaveShot(*sheet_, QStringLiteral("sync_page_password_kept"));
}

TEST_F(SyncPageTest, SyncNowShowsTheResultAFailureIsToldOnceAndConflictsWithTheirDay) {
    Open({true, "http://dav.test/", "alice", ""});
    const auto syncNow = [&] {
        QTest::mouseClick(Control<QPushButton>(SyncPage::kSyncNow), Qt::LeftButton);
        return QTest::qWaitFor([&] { return !runner_.Running() && runner_.Last().has_value(); }, kWaitMs);
    };
    std::ofstream(dir_.Path() + "/down");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(syncNow());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Result().contains(QStringLiteral("同期できませんでした")); }, kWaitMs));
    }
    // In Japanese; the cli's own words stay at hand as the result's tooltip.
    EXPECT_TRUE(Result().endsWith(QStringLiteral("同期できませんでした：サーバーに接続できません")))
        << Result().toStdString();
    EXPECT_EQ(Control<QLabel>(SyncPage::kResult)->toolTip(), QStringLiteral("http://dav.test/: no answer"));
    EXPECT_EQ(runner_.FailureTip(), QStringLiteral("同期できませんでした：サーバーに接続できません"));
    ASSERT_EQ(doubles_.messages.shown.size(), 1u);  // told once, not at every run
    EXPECT_EQ(doubles_.messages.shown[0].text, "カレンダーの同期に失敗しました．\nサーバーに接続できません");

    std::filesystem::remove(dir_.Path() + "/down");
    bool monthsChanged = false;
    QObject::connect(&runner_, &SyncRunner::monthsChanged, [&] { monthsChanged = true; });
    ASSERT_TRUE(syncNow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Result().contains(QStringLiteral("同期しました")); }, kWaitMs));
    EXPECT_TRUE(monthsChanged);
    EXPECT_EQ(runner_.FailureTip(), QString());
    EXPECT_TRUE(Result().contains(QStringLiteral("2005-03-21 10:00 room 3")));
    EXPECT_TRUE(Result().contains(QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"))));
    test::SaveShot(*sheet_, QStringLiteral("sync_page_result"));
    ASSERT_EQ(doubles_.messages.shown.size(), 2u);
    EXPECT_NE(doubles_.messages.shown[1].text.find("2005-03-21 10:00 room 3"), std::string::npos);
    // No password typed: none handed over, the keyring's is used.
    EXPECT_EQ(Calls().find("--store-password"), std::string::npos);
}

TEST_F(SyncPageTest, TheRunnerSyncsWhenSwitchedOnAndSoonAfterASaveButNotWhenOff) {
    runner_.Configure({false, "http://dav.test/", "alice", ""});
    runner_.Saved();
    EXPECT_FALSE(runner_.Running());
    runner_.Configure({true, "http://dav.test/", "alice", "", 5});
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner_.Last().has_value() && !runner_.Running(); }, kWaitMs));
    const QDateTime first = runner_.Last()->at;
    runner_.Saved();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner_.Last()->at != first && !runner_.Running(); }, kWaitMs));
    EXPECT_EQ(Calls().find("--list"), std::string::npos);
}

// A run stopped because the folder lost most of its items asks once, No
// first: the runs hold (no question at every interval) until "sync now",
// whose Yes runs once more with --force-delete.
TEST_F(SyncPageTest, ALostFolderAsksBeforeDeletingOnTheServerAndANoHoldsTheRuns) {
    std::ofstream(dir_.Path() + "/wiped");
    const auto runs = [&] {
        const std::string calls = Calls();
        std::size_t n = 0;
        for (auto at = calls.find("args: sync"); at != std::string::npos; at = calls.find("args: sync", at + 1)) ++n;
        return n;
    };
    doubles_.messages.answers = {MessageAnswer::No};
    runner_.Configure({true, "http://dav.test/", "alice", "", 1});
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner_.Held(); }, kWaitMs));
    ASSERT_EQ(doubles_.messages.shown.size(), 1u);
    const MessageRequest asked = doubles_.messages.shown[0];
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(asked.defaultNo);
    EXPECT_NE(asked.text.find("サーバーから 3 件の予定を削除します"), std::string::npos) << asked.text;
    EXPECT_EQ(runner_.FailureTip(),
              QStringLiteral(
                  "同期を止めています：前回の同期の 4 件のうち、こちらで 3 件、サーバーで 0 件の予定が消えました"));
    QTest::qWait(3000);  // three intervals
    EXPECT_EQ(runs(), 1u);
    EXPECT_EQ(doubles_.messages.shown.size(), 1u);
    runner_.Saved();
    runner_.Configure({true, "http://dav.test/", "alice", "", 1});  // the same values again
    QTest::qWait(1500);
    EXPECT_EQ(runs(), 1u);
    EXPECT_EQ(Calls().find("--force-delete"), std::string::npos);

    Open({true, "http://dav.test/", "alice", "", 1});
    EXPECT_TRUE(Result().contains(QStringLiteral("同期を止めています")));
    doubles_.messages.answers = {MessageAnswer::Yes};
    QTest::mouseClick(Control<QPushButton>(SyncPage::kSyncNow), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Result().contains(QStringLiteral("同期しました")); }, kWaitMs))
        << Result().toStdString();
    ASSERT_EQ(doubles_.messages.shown.size(), 3u);  // asked again, then the conflict told
    EXPECT_EQ(doubles_.messages.shown[1].text, asked.text);
    EXPECT_FALSE(runner_.Held());
    const std::string calls = Calls();
    const auto forced = calls.rfind("args: ");
    EXPECT_EQ(calls.substr(forced),
              "args: sync --url http://dav.test/ --dir /data/folder --user alice --force-delete\nstdin: \n");
    EXPECT_EQ(calls.find("--force-delete"), forced + calls.substr(forced).find("--force-delete"));  // only once
}

// A server no authority vouches for is asked about with the key it showed,
// default No (the runs hold); Yes pins that key for its address, and the
// page's OK keeps it. Another key later is asked about again.
TEST_F(SyncPageTest, AnUntrustedServerIsAskedAboutByItsKeyAndTheKeyKept) {
    const std::string first = "sha256//" + std::string(43, 'A') + "=", second = "sha256//" + std::string(43, 'B') + "=";
    std::ofstream(dir_.Path() + "/key") << first;
    const SyncSettings https{true, "https://dav.test/", "alice", ""};
    Open(https);
    doubles_.messages.answers = {MessageAnswer::No};
    QTest::mouseClick(Control<QPushButton>(SyncPage::kSyncNow), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner_.Held() && !runner_.Running(); }, kWaitMs));
    ASSERT_EQ(doubles_.messages.shown.size(), 1u);
    const MessageRequest asked = doubles_.messages.shown[0];
    EXPECT_EQ(asked.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(asked.defaultNo);
    EXPECT_NE(asked.text.find("サーバー「https://dav.test/」の証明書は"), std::string::npos) << asked.text;
    EXPECT_NE(asked.text.find("\n" + first + "\n"), std::string::npos) << asked.text;
    EXPECT_EQ(runner_.FailureTip(), QStringLiteral("同期できませんでした：サーバーの証明書を確かめられません"));
    EXPECT_EQ(Calls().find("--pin"), std::string::npos);

    SyncSettings chosen;
    QObject::connect(&runner_, &SyncRunner::trustChosen, [&](const SyncSettings& s) { chosen = s; });
    doubles_.messages.answers = {MessageAnswer::Yes};
    QTest::mouseClick(Control<QPushButton>(SyncPage::kSyncNow), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Result().contains(QStringLiteral("同期しました")); }, kWaitMs))
        << Result().toStdString();
    EXPECT_EQ(chosen.pin, first);
    EXPECT_NE(Calls().find("--pin " + first), std::string::npos) << Calls();
    sheet_->accept();
    SyncSettings kept = TakeBack(*sheet_, BarSettings{}).sync;
    EXPECT_EQ(kept.pin, first);

    // The server's key changed: asked again, naming the change.
    std::ofstream(dir_.Path() + "/key") << second;
    doubles_.messages.answers = {MessageAnswer::No};
    runner_.RunNow(kept);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runner_.Held() && !runner_.Running(); }, kWaitMs));
    EXPECT_NE(doubles_.messages.shown.back().text.find("前に信頼したものから変わりました"), std::string::npos);
    EXPECT_NE(doubles_.messages.shown.back().text.find(second), std::string::npos);

    // A trusted key stays with its address: another address starts without it.
    Open(kept);
    Control<QLineEdit>(SyncPage::kUrl)->setText(QStringLiteral("https://other.test/"));
    sheet_->accept();
    EXPECT_EQ(TakeBack(*sheet_, BarSettings{}).sync.pin, "");
}

TEST_F(SyncPageTest, PlainHttpToAnotherMachineOnlyOnceChosen) {
    std::ofstream(dir_.Path() + "/remote");
    doubles_.messages.answers = {MessageAnswer::Yes};
    Open({true, "http://dav.test/", "alice", ""});
    QTest::mouseClick(Control<QPushButton>(SyncPage::kSyncNow), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Result().contains(QStringLiteral("同期しました")); }, kWaitMs))
        << Result().toStdString();
    ASSERT_EQ(doubles_.messages.shown.size(), 2u);  // the question, then the conflict told
    EXPECT_NE(doubles_.messages.shown[0].text.find("「http://dav.test/」は暗号化しない http"), std::string::npos);
    EXPECT_TRUE(doubles_.messages.shown[0].defaultNo);
    EXPECT_NE(Calls().find("--allow-http"), std::string::npos);
    sheet_->accept();
    EXPECT_TRUE(TakeBack(*sheet_, BarSettings{}).sync.allowHttp);
}

}  // namespace
}  // namespace pebble
