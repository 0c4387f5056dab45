#pragma once
// The holiday page: which rule set marks the public holidays, and whether the
// day cells show 六曜.
#include "ui/settings/sheet_page.hpp"

namespace pebble {

class CPPageConfig41 final : public SheetPage {
public:
    enum Id : int { kFixedLaw = 1020, kCurrentLaw = 1021, kRokuyo = 1022 };

    CPPageConfig41();

    int m_nHolidays = 0;  // 0 the 2003-2006 rules, 1 the law as it stands; read after OK
    bool showRokuyo = false;

    void OnOK() override;

protected:
    void OnInitDialog() override;
};

}  // namespace pebble
