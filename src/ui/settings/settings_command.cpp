/*
 * Runs the settings sheet for the bar. HandIn copies BarSettings into the pages' public members,
 * and EditSettings adds the sync runner and the monitor list. It then runs the sheet modally, and
 * TakeBack builds the edited settings from the pages after OK.
 */
#include "ui/settings/settings_command.hpp"

#include "platform/metrics/system_metrics.hpp"

namespace pebble {

void HandIn(CPSheetConfig& sheet, const BarSettings& current) {
    // Set before the sheet shows, so the edge page's OnInitDialog records this edge as the initial
    // one.
    sheet.m_page01.m_nPosition = current.edge;
    sheet.m_page01.m_strMonitor = current.monitor;
    sheet.m_page11.m_bSound = current.soundOn ? 1 : 0;
    sheet.m_page11.m_strFileName = current.soundFile;
    sheet.m_page11.m_bNotify = current.notifyOn ? 1 : 0;
    sheet.m_page41.m_nHolidays = current.holidays;
    sheet.m_page41.showRokuyo = current.rokuyo;
    sheet.syncPage.settings = current.sync;
}

BarSettings TakeBack(const CPSheetConfig& sheet, const BarSettings& current) {
    BarSettings edited = current;
    edited.soundOn = sheet.m_page11.m_bSound != 0;
    edited.soundFile = sheet.m_page11.m_strFileName;
    edited.notifyOn = sheet.m_page11.m_bNotify != 0;
    edited.holidays = sheet.m_page41.m_nHolidays;
    edited.rokuyo = sheet.m_page41.showRokuyo;
    edited.sync = sheet.syncPage.settings;
    // The edge is taken only when PositionChanged reports that the page's edge differs from the
    // one it recorded when shown.
    if (sheet.m_page01.PositionChanged()) edited.edge = sheet.m_page01.m_nPosition;
    // A page never shown still holds the monitor given by HandIn, so copying it unconditionally
    // keeps the old value.
    edited.monitor = sheet.m_page01.m_strMonitor;
    return edited;
}

std::optional<BarSettings> EditSettings(const BarSettings& current, const Services& services, SyncRunner* sync) {
    // Opens on page index 0, the edge page, with no parent.
    CPSheetConfig sheet(QString::fromUtf8(kSettingsCaption), nullptr, 0, services);
    HandIn(sheet, current);
    // Runner and monitors are set before exec, since the pages read them when first shown.
    sheet.syncPage.runner = sync;
    sheet.m_page01.m_monitors = services.metrics.Monitors();
    // Cancel or closing the window returns nothing, so the caller keeps its current settings.
    if (sheet.exec() != QDialog::Accepted) return std::nullopt;
    return TakeBack(sheet, current);
}

}  // namespace pebble
