/*
 * Runs the settings sheet with XDG_CONFIG_HOME pointed into a fresh scratch folder. The login
 * autostart entry that the Docking page's checkbox writes or removes therefore lands there, and
 * the About page can be checked for the data folder in use. SetUp and TearDown save and restore
 * the variable around each test. Each Open builds a new sheet whose controls are read back through
 * the page's Controls().
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/data/atomic_file.hpp"
#include "core/data/autostart.hpp"
#include "core/data/paths.hpp"
#include "support/scoped_dir.hpp"
#include "support/service_doubles.hpp"
#include "ui/settings/settings_sheet.hpp"

namespace pebble {
namespace {

namespace fs = std::filesystem;

// The sheet with XDG_CONFIG_HOME and the data folder in a fresh temp folder.
class AutostartPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the caller's value, if any, so TearDown can put it back.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", (dir_ + "/conf").c_str(), 1);
        // Worked out only after the variable changes, so the path points into the scratch folder.
        entry_ = AutostartEntryPath(CurrentXdgHomes());
    }
    void TearDown() override {
        // Later tests in the same binary see the environment as it was before.
        if (oldConfig_) {
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    CPSheetConfig& Open() {
        // Assigning a new sheet destroys the one from an earlier Open.
        sheet_ = std::make_unique<CPSheetConfig>(QString::fromUtf8(kSettingsCaption), nullptr, 0, doubles_.services);
        sheet_->show();
        return *sheet_;
    }
    QCheckBox* Box() { return sheet_->m_page01.Controls().Get<QCheckBox>(CPPageConfig01::kAutostart); }

    test::ScopedDir scratch_{"pebble-autostart"};
    // Initialised from scratch_, which is declared above it, so the folder already exists.
    const std::string dir_ = scratch_.Path();
    std::optional<std::string> oldConfig_;
    std::string entry_;
    // The data folder sits under the scratch folder, as the About page test expects.
    test::ServiceDoubles doubles_{dir_ + "/data"};
    RecordingMessageBox& messages_ = doubles_.messages;
    std::unique_ptr<CPSheetConfig> sheet_;
};

TEST_F(AutostartPageTest, OffByDefaultOkWritesTheEntryAndUntickingRemovesIt) {
    Open();
    EXPECT_EQ(Box()->text(), QStringLiteral("ログイン時に起動する"));
    EXPECT_FALSE(Box()->isChecked());
    QTest::mouseClick(Box(), Qt::LeftButton);
    sheet_->accept();
    ASSERT_TRUE(fs::exists(entry_));
    const std::string text = ReadWholeFile(entry_).value_or("");
    // The entry runs this program by its quoted path on a line of its own.
    EXPECT_NE(text.find("Exec=\"" + ProgramPath() + "\"\n"), std::string::npos) << text;

    Open();
    // A new sheet reads the box's state from the entry written above.
    EXPECT_TRUE(Box()->isChecked());
    QTest::mouseClick(Box(), Qt::LeftButton);
    sheet_->accept();
    EXPECT_FALSE(fs::exists(entry_));
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(AutostartPageTest, CancelChangesNothing) {
    Open();
    QTest::mouseClick(Box(), Qt::LeftButton);
    sheet_->reject();
    EXPECT_FALSE(fs::exists(entry_));
}

TEST_F(AutostartPageTest, AFailedWriteWarnsAndTheSheetStillCloses) {
    fs::create_directories(dir_ + "/conf");
    // A regular file where the autostart folder belongs makes the write fail.
    std::ofstream(dir_ + "/conf/autostart") << "a file where the folder should be";
    Open();
    QTest::mouseClick(Box(), Qt::LeftButton);
    sheet_->accept();
    ASSERT_EQ(messages_.shown.size(), 1U);
    // rfind at position 0 tests that the text starts with the heading.
    EXPECT_EQ(messages_.shown[0].text.rfind("ログイン時の起動を設定できません\n", 0), 0U) << messages_.shown[0].text;
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(sheet_->result(), QDialog::Accepted);
}

TEST_F(AutostartPageTest, AboutPageShowsTheDataFolderInUse) {
    // Tab 4 is the About page.
    Open().Tabs().setCurrentIndex(4);
    EXPECT_EQ(sheet_->m_about.Controls().Get<QLineEdit>(CAboutApplication::kDataFolder)->text().toStdString(),
              dir_ + "/data");
}

}  // namespace
}  // namespace pebble
