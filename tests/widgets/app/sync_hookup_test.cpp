#include "app/sync_hookup.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "core/data/profile.hpp"
#include "core/data/settings.hpp"
#include "support/scoped_dir.hpp"
#include "support/service_doubles.hpp"
#include "ui/bar/color_button.hpp"
#include "ui/frame/pebble_wnd.hpp"
#include "ui/sync/sync_runner.hpp"

namespace pebble {
namespace {

// A stand-in for pebblecal-cli sync: it writes the month file another
// process's way (the 21st gets "room 3" at 10:00, its alarm at 9:45) and
// reports one change here; with the file "down" beside it, it fails.
constexpr const char* kCli = R"(#!/bin/sh
here=$(dirname "$0")
if [ -e "$here/down" ]; then echo "result failed http://dav.test/: no answer"; exit 1; fi
cp ")" PEBBLE_FIXTURES R"(/data/200503.xml" "$5/200503.xml"
echo "result ok here=1 server=0 conflicts=0"
)";

TEST(SyncHookup, WhatTheChildWroteReachesTheStripAndTheAlarmsAtOnceAndAFailureTheTooltip) {
    test::ScopedDataFolder folder("pebble-sync-hookup");
    test::ScopedDir bin("pebble-sync-cli");
    const std::string cli = bin.Path() + "/pebblecal-cli";
    std::ofstream(cli) << kCli;
    std::filesystem::permissions(cli, std::filesystem::perms::owner_all);
    test::ServiceDoubles doubles{folder.Path()};
    doubles.clock.Set(At(2005, 3, 21, 9, 0));
    CpebbleCALWnd frame(doubles.services, folder.File("pebblecal.ini"));
    ASSERT_TRUE(frame.Create());
    SyncRunner sync(doubles.messages, QString::fromStdString(cli), folder.Path());
    ConnectSync(sync, frame);

    std::ofstream(bin.Path() + "/down");
    sync.RunNow({true, "http://dav.test/", "", ""});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frame.toolTip().isEmpty(); }, 60000));
    const QString failed = QStringLiteral("同期できませんでした：http://dav.test/: no answer");
    EXPECT_EQ(frame.toolTip(), failed);
    // Cells with a tip of their own show it too.
    const QWidget* equinox = frame.Strip().Button(kIdFirstDay + 19);
    EXPECT_TRUE(frame.Strip().TipText(equinox).startsWith(QStringLiteral("2005/03/20（日）\n")));
    EXPECT_TRUE(frame.Strip().TipText(equinox).endsWith(QStringLiteral("\n") + failed));

    std::filesystem::remove(bin.Path() + "/down");
    QSignalSpy ended(&sync, &SyncRunner::finished);
    sync.RunNow({true, "http://dav.test/", "", ""});
    ASSERT_TRUE(ended.wait(60000));
    // Already there when the run ends: no tick of the 15-second timer is waited for.
    EXPECT_EQ(frame.Alarms().Table().count("200503210945"), 1u);
    const DayRecord* day = frame.Strip().Model().Schedule().Find("20050321");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->timeSchedules.size(), 1u);
    EXPECT_EQ(frame.toolTip(), QString());
    EXPECT_FALSE(frame.Strip().TipText(equinox).contains(QStringLiteral("同期")));
}

// A key the user trusted (or plain http) is written at once for the
// address the bar syncs with, and for no other.
TEST(SyncHookup, TrustChosenForTheBarsServerGoesToTheSettingsFile) {
    test::ScopedDataFolder folder("pebble-sync-trust");
    std::ofstream(folder.File("pebblecal.ini"), std::ios::binary) << "[SYNC]\r\non=0\r\nurl=https://dav.test/\r\n";
    test::ServiceDoubles doubles{folder.Path()};
    CpebbleCALWnd frame(doubles.services, folder.File("pebblecal.ini"));
    ASSERT_TRUE(frame.Create());
    SyncRunner sync(doubles.messages, QStringLiteral("/nonexistent/pebblecal-cli"), folder.Path());
    ConnectSync(sync, frame);
    const std::string key = "sha256//" + std::string(43, 'A') + "=";
    emit sync.trustChosen({true, "https://other.test/", "", "", 300, key, true});
    EXPECT_EQ(ReadSettings(Profile(folder.File("pebblecal.ini"))).sync.pin, "");
    emit sync.trustChosen({true, "https://dav.test/", "", "", 300, key, false});
    const SyncSettings kept = ReadSettings(Profile(folder.File("pebblecal.ini"))).sync;
    EXPECT_EQ(kept.pin, key);
    EXPECT_FALSE(kept.on);  // only the trust: the rest as the bar had it
}

}  // namespace
}  // namespace pebble
