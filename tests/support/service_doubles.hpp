#pragma once
// Every desktop service as a test double, bundled as the bar's Services:
//   test::ServiceDoubles doubles(folder.Path());
//   CCalendarBar strip(doubles.services, HolidayCalendar{});
// The clock stands at 15 March 2005, 9:00, unless the test says otherwise.
#include <optional>
#include <string>

#include "core/data/last_save.hpp"
#include "dates.hpp"
#include "platform/doubles/fixed_clock.hpp"
#include "platform/doubles/fixed_system_metrics.hpp"
#include "platform/doubles/in_memory_appbar_shell.hpp"
#include "platform/doubles/recording_message_box.hpp"
#include "platform/doubles/recording_notifier.hpp"
#include "platform/doubles/recording_shell_open.hpp"
#include "platform/doubles/recording_sound_player.hpp"
#include "platform/services.hpp"

namespace pebble::test {

inline constexpr LocalTime kMarch15th2005 = At(2005, 3, 15, 9, 0);

struct ServiceDoubles {
    explicit ServiceDoubles(std::string dataFolder, std::optional<LocalTime> now = kMarch15th2005)
        : clock(now), services(With(messages, std::move(dataFolder))) {}
    ServiceDoubles(const ServiceDoubles&) = delete;
    ServiceDoubles& operator=(const ServiceDoubles&) = delete;

    // These doubles with another message box (one that records more).
    Services With(MessageBox& other, std::string dataFolder) {
        return Services{clock, other, shell, metrics, sound, opener, notifier, std::move(dataFolder), lastSave};
    }
    Services With(MessageBox& other) { return With(other, services.dataFolder); }

    FixedClock clock;
    RecordingMessageBox messages;
    InMemoryAppBarShell shell;
    FixedSystemMetrics metrics;
    RecordingSoundPlayer sound;
    RecordingShellOpen opener;
    RecordingNotifier notifier;
    LastSave lastSave;
    Services services;
};

}  // namespace pebble::test
