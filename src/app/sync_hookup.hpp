#pragma once
// The background sync and the bar: what the child wrote reaches the strip
// and the alarm table at once, by the path another program's writes take
// at a tick; a failure stays in the bar's tooltip and at the end of every
// day cell's until a sync succeeds;
// trust chosen for the server goes to the settings file at once.
namespace pebble {

class CpebbleCALWnd;
class SyncRunner;

void ConnectSync(SyncRunner& sync, CpebbleCALWnd& frame);

}  // namespace pebble
