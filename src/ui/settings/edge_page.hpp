#pragma once
// The docking-edge page: four push-like buttons in a cross, exactly one
// pressed in. Edge codes as in the settings file: 0 left, 1 top, 2 right,
// 3 bottom.
#include "ui/settings/sheet_page.hpp"

namespace pebble {

class CPPageConfig01 final : public SheetPage {
public:
    enum Id : int { kUp = 1004, kRight = 1005, kLeft = 1006, kDown = 1007 };

    CPPageConfig01();

    int m_nInitialPosition = 1;  // the code when the page was initialised
    int m_nPosition = 1;         // set by the caller, read after OK

    bool PositionChanged() const { return m_nPosition != m_nInitialPosition; }

protected:
    void OnInitDialog() override;

private:
    void Choose(int id);
};

}  // namespace pebble
