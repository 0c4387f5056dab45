/*
 * Drives alarms from a 15-second timer. Each tick looks for outside writes to the shown month's
 * and today's files, then lets the AlarmClock roll the day over through a callback that moves the
 * strip to today. Every due alarm is then announced with sound, a desktop notice and a message
 * box. Today's schedule comes from the strip when it shows today's month, otherwise straight from
 * today's month file. Sound failures arrive on the player's thread and are queued onto this
 * object's thread.
 */
#include "ui/frame/alarm_ticker.hpp"

#include <QTimerEvent>

#include "core/data/month_file.hpp"
#include "core/text/encoding.hpp"
#include "platform/message_box.hpp"
#include "platform/notify/desktop_notifier.hpp"
#include "ui/bar/calendar_bar.hpp"

namespace pebble {

AlarmTicker::AlarmTicker(const Services& services, CCalendarBar& strip)
    : services_(services), strip_(strip), clock_(services.clock) {
    // The player's thread reports; the user is told from the GUI thread, and
    // a report still queued when the ticker goes is dropped with it.
    services_.sound.OnFailure([this](const SoundFailure& failure) {
        QMetaObject::invokeMethod(
            this, [this, failure] { SoundFailed(failure); }, Qt::QueuedConnection);
    });
}

// Clears the callback so the player keeps no lambda holding this after the ticker is gone.
AlarmTicker::~AlarmTicker() { services_.sound.OnFailure({}); }

void AlarmTicker::StripLoaded() {
    MonthFilesChanged();  // remembers the files as read
    Rebuild();
}

// Timer events come to timerEvent below; starting again restarts the interval.
void AlarmTicker::Start() { tick_.start(kAlarmTickMs, this); }

void AlarmTicker::Stop() { tick_.stop(); }

void AlarmTicker::timerEvent(QTimerEvent* e) {
    if (e->timerId() == tick_.timerId()) {
        Tick();
    } else {
        QObject::timerEvent(e);
    }
}

TodaysSchedule AlarmTicker::TodaysRecord() const {
    const StripModel& strip = strip_.Model();
    const DateInfo& today = strip.Today();
    // Same month: the strip already holds today's schedule, so no file is read.
    if (strip.Shown().month == MonthOf(today.date)) return {DayKey(today.date), strip.Schedule()};
    // The strip shows another month: its schedule has no record for today.
    TodaysSchedule todays{DayKey(today.date), {}};
    // The strip's holiday rules are used, so today's record follows the rules the strip shows.
    ReadMonthFile(services_.dataFolder, MonthKey(MonthOf(today.date)), todays.schedule, strip.Holidays());
    return todays;
}

void AlarmTicker::Rebuild() {
    const TodaysSchedule todays = TodaysRecord();
    clock_.Rebuild(todays.dayKey, todays.schedule);
}

void AlarmTicker::Tick() {
    // An outside write reloads the shown month first, so the refreshed record sees the new data
    // whether it comes from the strip or from the file.
    if (MonthFilesChanged()) {
        strip_.MonthCommand(MonthStep::kShown);
        const TodaysSchedule todays = TodaysRecord();
        clock_.Refresh(todays.dayKey, todays.schedule);
    }
    // When the clock calls this, it sets the strip's today, moves the strip to today's month and
    // hands back the new day's record.
    const auto tick = clock_.Tick(strip_.Model().Today(), [this](const LocalTime& now) {
        strip_.SetToday(strip_.Model().Holidays().Describe(now.date));
        strip_.MonthCommand(MonthStep::kTodays);
        return TodaysRecord();
    });
    // No result means nothing to announce on this tick.
    if (!tick) return;
    for (const DueAlarm& due : tick->due) Announce(due);
}

void AlarmTicker::Announce(const DueAlarm& due) {
    // The sound starts before the box and plays while it is shown.
    if (m_bSoundOn && !m_strSoundFile.empty()) services_.sound.PlayAsync(SjisToUtf8(m_strSoundFile));
    if (m_bNotifyOn) services_.notifier.Notify(kAppTitle, due.message);
    services_.messages.Notify(MessageRequest{due.message, MessageIcon::Information, MessageButtons::Ok, true});
}

bool AlarmTicker::MonthFilesChanged() {
    const StripModel& strip = strip_.Model();
    const std::array<std::string, 2> paths{MonthFilePath(services_.dataFolder, MonthKey(strip.Shown().month)),
                                           MonthFilePath(services_.dataFolder, MonthKey(MonthOf(strip.Today().date)))};
    bool changed = false;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const std::optional<FileStamp> stamp = CurrentStamp(paths[i]);
        // A month just navigated to, or the bar's own save, is not news.
        if (paths[i] == watched_[i].path && stamp != watched_[i].stamp && !services_.lastSave.IsOwn(paths[i]))
            changed = true;
        // Recorded every time, so each write is reported once and a new path starts a new
        // baseline.
        watched_[i] = {paths[i], stamp};
    }
    return changed;
}

// Every alarm would otherwise bring the same box back.
void AlarmTicker::SoundFailed(const SoundFailure& failure) {
    // Keyed by path and fault, so the same file failing for another reason still gets its box.
    if (!soundFaultsTold_.emplace(failure.path, failure.fault).second) return;
    services_.messages.Notify(
        MessageRequest{SoundFailureText(failure), MessageIcon::Warning, MessageButtons::Ok, false});
}

std::string SoundFailureText(const SoundFailure& failure) {
    // Stays empty for any fault the switch does not list.
    const char* reason = "";
    switch (failure.fault) {
    case SoundFault::kNoLibraries: reason = "サウンドのライブラリ（libsndfile と ALSA）が見つかりません．"; break;
    case SoundFault::kUnreadableFile: reason = "サウンドファイルを読めません．"; break;
    case SoundFault::kNoDevice: reason = "サウンドデバイスを開けません．"; break;
    case SoundFault::kDeviceFailed: reason = "サウンドデバイスへの出力に失敗しました．"; break;
    }
    std::string text = "アラームのサウンドを鳴らせませんでした．\n" + failure.path + "\n" + reason;
    // The player's detail is added in brackets only when it gave one.
    if (!failure.detail.empty()) text += "\n（" + failure.detail + "）";
    return text;
}

}  // namespace pebble
