#pragma once
// The sync page: the CalDAV server's address, the user and the password
// (kept in the desktop's keyring, never in the settings file), the calendar
// chosen from those the server lists, "今すぐ同期", the last result with its
// time (the cli's own words as its tooltip), and sync on or off. Trust
// chosen for a server (its pinned key, plain http) stays with its address. Everything that talks to the server or the
// keyring is a pebblecal-cli child: the page never waits for it.
#include <string>

#include "core/data/settings.hpp"
#include "ui/settings/sheet_page.hpp"

class QComboBox;

namespace pebble {

class CliChild;
class SyncRunner;

class SyncPage final : public SheetPage {
public:
    enum Id : int {
        kOn = 1030,
        kUrl = 1031,
        kUser = 1032,
        kPassword = 1033,
        kCalendar = 1034,
        kFind = 1035,
        kSyncNow = 1036,
        kResult = 1037,
        kKept = 1038
    };

    SyncPage();

    SyncSettings settings;         // handed in, and read after OK
    SyncRunner* runner = nullptr;  // none: nothing can be synced from the page

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    // The values as the page shows them.
    SyncSettings Values() const;
    // A typed password goes to the keyring once.
    void KeepTypedPassword();
    void FindCalendars();
    void CalendarsFound(const std::string& output, bool ok, const std::string& why);
    // "保存済み" when the keyring holds a password for the address and user;
    // the child answers yes or no, the password stays in it.
    void CheckKeyring();
    // The result line, and the cli's own words as its tooltip.
    struct ResultText {
        QString text;
        QString detail{};
    };
    void ShowResult(const ResultText& result);
    void EnableButtons();
    QComboBox& Calendars() const;

    CliChild* finder_ = nullptr;
    CliChild* keyring_ = nullptr;
    std::string keptPassword_;
    SyncSettings trust_;  // the pin and http choice, for the address they were chosen for
};

}  // namespace pebble
