#pragma once
// The docking-edge page: four push-like buttons in a cross, exactly one
// pressed in. Below them, whether the bar starts at login: the page writes or
// removes the autostart entry after OK; and the monitor the bar docks on.
#include <string>
#include <vector>

#include "core/dock/edge.hpp"
#include "core/dock/monitors.hpp"
#include "ui/settings/sheet_page.hpp"

namespace pebble {

class MessageBox;

class CPPageConfig01 final : public SheetPage {
public:
    enum Id : int {
        kUp = 1004,
        kRight = 1005,
        kLeft = 1006,
        kDown = 1007,
        kAutostart = 1008,
        kMonitor = 1009,
        kMonitorNote = 1010
    };

    explicit CPPageConfig01(MessageBox& messages);

    Edge m_nInitialPosition = Edge::kTop;  // the edge when the page was initialised
    Edge m_nPosition = Edge::kTop;         // set by the caller, read after OK

    bool m_bAutostart = false;  // the autostart entry existed when the page was initialised

    std::vector<Monitor> m_monitors;  // offered; set by the caller
    std::string m_strMonitor;  // the chosen monitor's name, empty for the primary; set by the caller, read after OK

    bool PositionChanged() const { return m_nPosition != m_nInitialPosition; }

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    void Choose(int id);
    void FillMonitors();

    MessageBox& messages_;
    std::string autostartEntry_;
};

}  // namespace pebble
