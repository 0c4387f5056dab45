#pragma once
// The bar's alarm side: the 15-second tick with its day roll-over, today's
// record (read from today's month even while the strip shows another), the
// watch on month files other programs write, and the one place a due alarm is
// announced. What is due and when the day turns is decided in core/alarm.
#include <QBasicTimer>
#include <QObject>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "core/alarm/alarm_clock.hpp"
#include "core/data/atomic_file.hpp"
#include "platform/services.hpp"
#include "platform/sound/sound_player.hpp"

namespace pebble {

class CCalendarBar;

inline constexpr int kAlarmTickMs = 15000;

class AlarmTicker final : public QObject {
    Q_OBJECT
public:
    // Nothing is read yet: the strip reads its first month, then StripLoaded.
    AlarmTicker(const Services& services, CCalendarBar& strip);
    ~AlarmTicker() override;
    AlarmTicker(const AlarmTicker&) = delete;
    AlarmTicker& operator=(const AlarmTicker&) = delete;

    // The strip holds its first month: its files count as read, and today's
    // table is built.
    void StripLoaded();
    void Start();  // the tick runs until Stop
    void Stop();

    // Today's pending notifications, from today's month even when the strip
    // shows another one.
    void Rebuild();
    // One tick: month files another program wrote, the day roll-over, then
    // every alarm due since the last tick.
    void Tick();

    const AlarmTable& Table() const { return clock_.Table(); }

    // How an alarm is announced besides its box (the SOUND settings).
    bool m_bSoundOn = false;
    std::string m_strSoundFile;  // Shift_JIS, as in the settings file
    bool m_bNotifyOn = true;

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    TodaysSchedule TodaysRecord() const;
    void Announce(const DueAlarm& due);
    // True when the shown month's or today's file was written by another
    // program (an import from the terminal) since the last look.
    bool MonthFilesChanged();
    // On the GUI thread: a sound that could not play, told once per file and fault.
    void SoundFailed(const SoundFailure& failure);

    const Services& services_;
    CCalendarBar& strip_;
    AlarmClock clock_;
    struct WatchedFile {
        std::string path;
        std::optional<FileStamp> stamp;
    };
    std::array<WatchedFile, 2> watched_;  // the shown month's file and today's
    std::set<std::pair<std::string, SoundFault>> soundFaultsTold_;
    QBasicTimer tick_;
};

// The box text for a sound that could not play (UTF-8).
std::string SoundFailureText(const SoundFailure& failure);

}  // namespace pebble
