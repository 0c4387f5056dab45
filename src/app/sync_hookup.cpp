#include "app/sync_hookup.hpp"

#include "ui/frame/pebble_wnd.hpp"
#include "ui/sync/sync_runner.hpp"

namespace pebble {

void ConnectSync(SyncRunner& sync, CpebbleCALWnd& frame) {
    QObject::connect(&sync, &SyncRunner::monthsChanged, &frame, [&frame] { frame.Alarms().Tick(); });
    QObject::connect(&sync, &SyncRunner::finished, &frame, [&] {
        // Where a cell has no tip of its own the bar's shows; on the others it is appended.
        frame.setToolTip(sync.FailureTip());
        frame.Strip().SetDayTipNote(sync.FailureTip());
    });
    QObject::connect(&sync, &SyncRunner::trustChosen, &frame, &CpebbleCALWnd::SyncTrustChosen);
}

}  // namespace pebble
