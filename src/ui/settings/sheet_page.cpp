#include "ui/settings/sheet_page.hpp"

namespace pebble {

void SheetPage::Create() {
    if (created_) return;
    created_ = true;
    controls_ = ApplyTemplate(*this, template_);
    OnInitDialog();
}

}  // namespace pebble
