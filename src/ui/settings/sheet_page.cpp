/*
 * Builds a page's controls from its template once, on first show, and tracks the size the sheet
 * gives every page.
 */
#include "ui/settings/sheet_page.hpp"

namespace pebble {

void SheetPage::Create() {
    if (created_) return;
    created_ = true;
    controls_ = ApplyTemplate(*this, template_, kSheetChrome);
    // A page created after SetPageSize keeps the shared size instead of its template's.
    if (pageSize_.isValid()) setFixedSize(pageSize_);
    OnInitDialog();
}

QSize SheetPage::TemplateSize() const {
    return PixelsOf(TemplateFont(template_, kSheetChrome), {0, 0, template_.width, template_.height}).size();
}

void SheetPage::SetPageSize(QSize size) {
    pageSize_ = size;
    setFixedSize(size);
}

}  // namespace pebble
