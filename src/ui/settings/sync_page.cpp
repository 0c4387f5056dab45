/*
 * The sync page edits SyncSettings through two helper processes, made in OnInitDialog from the
 * runner's program: finder_ lists calendars and keyring_ asks whether a password is stored.
 * OnInitDialog also copies settings into the fields and hooks the runner's started, finished and
 * trustChosen signals. Values rebuilds settings from the fields and carries the trust pin only
 * while the address equals trust_'s. Finding, keyring checks and sync runs are asynchronous; each
 * refreshes the result label and buttons when it ends. OK stores a typed password and writes
 * Values back to settings.
 */
#include "ui/settings/sync_page.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/sync/sync_report.hpp"
#include "ui/sjis_qstring.hpp"
#include "ui/sync/sync_runner.hpp"

namespace pebble {

namespace {
using enum ItemKind;

// kKept is the small label beside the password field that shows whether the keyring holds a
// password.
constexpr DialogItem kItems[] = {
    {SyncPage::kOn, CheckBox, "同期する", {6, 6, 200, 12}},
    {kStaticId, Label, "サーバーのアドレス", {6, 24, 62, 8}},
    {SyncPage::kUrl, Edit, "", {70, 22, 146, 14}},
    {kStaticId, Label, "ユーザー名", {6, 42, 62, 8}},
    {SyncPage::kUser, Edit, "", {70, 40, 146, 14}},
    {kStaticId, Label, "パスワード", {6, 60, 62, 8}},
    {SyncPage::kPassword, Edit, "", {70, 58, 110, 14}},
    {SyncPage::kKept, Label, "", {184, 60, 32, 8}},
    {kStaticId, Label, "カレンダー", {6, 78, 62, 8}},
    {SyncPage::kCalendar, DropDownList, "", {70, 76, 100, 80}},
    {SyncPage::kFind, PushButton, "一覧を取得", {174, 76, 42, 14}},
    {SyncPage::kSyncNow, PushButton, "今すぐ同期", {6, 96, 60, 14}},
    {SyncPage::kResult, Label, "", {6, 114, 210, 32}},
};
constexpr ItemName kNames[] = {{SyncPage::kUrl, "サーバーのアドレス"},
                               {SyncPage::kUser, "ユーザー名"},
                               {SyncPage::kPassword, "パスワード"},
                               {SyncPage::kCalendar, "カレンダー"}};
const DialogTemplate kTemplate{"同期", "MS UI Gothic", 9, 222, 150, kItems, kNames};

// The calendar the address itself names (or the only one of the account).
const char* const kAddressCalendar = "（アドレスのもの）";
}  // namespace

SyncPage::SyncPage() : SheetPage(kTemplate) {}

// Valid only after Create has made the controls.
QComboBox& SyncPage::Calendars() const { return *Controls().Get<QComboBox>(kCalendar); }

void SyncPage::OnInitDialog() {
    // Without a runner the program is empty; EnableButtons then keeps both buttons disabled.
    finder_ = new CliChild(runner != nullptr ? runner->Program() : QString(), this);
    // Both helpers run the same program.
    keyring_ = new CliChild(finder_->Program(), this);
    // Starting from the caller's settings keeps their pin for as long as the address stays the
    // same.
    trust_ = settings;
    Controls().Get<QCheckBox>(kOn)->setChecked(settings.on);
    Controls().Get<QLineEdit>(kUrl)->setText(QString::fromStdString(settings.url));
    Controls().Get<QLineEdit>(kUser)->setText(FromSjis(settings.user));
    auto* password = Controls().Get<QLineEdit>(kPassword);
    // The field is never filled from settings; it only carries a newly typed password.
    password->setEchoMode(QLineEdit::Password);
    // Index 0, with empty data, stands for the address's own calendar.
    Calendars().addItem(QString::fromUtf8(kAddressCalendar), QString());
    if (!settings.calendar.empty())
        Calendars().addItem(QString::fromStdString(settings.calendar), QString::fromStdString(settings.calendar));
    // A saved calendar is item 1 and is selected; with none, the count is 1 and index 0 is chosen.
    Calendars().setCurrentIndex(Calendars().count() - 1);
    auto* result = Controls().Get<QLabel>(kResult);
    result->setWordWrap(true);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // showLast dereferences runner, so it is called only where runner is non-null.
    const auto showLast = [this] {
        const auto& last = runner->Last();
        ShowResult({.text = runner->LastText(),
                    .detail = last && !last->report.ok ? QString::fromStdString(last->report.error) : QString()});
    };
    if (runner != nullptr) showLast();
    else ShowResult({});
    connect(Controls().Get<QPushButton>(kFind), &QPushButton::clicked, this, [this] { FindCalendars(); });
    // The button is enabled only with a runner, so runner is non-null here; the password is stored
    // before the run starts.
    connect(Controls().Get<QPushButton>(kSyncNow), &QPushButton::clicked, this, [this] {
        KeepTypedPassword();
        runner->RunNow(Values());
        EnableButtons();
    });
    for (const int id : {kUrl, kUser}) {
        // Buttons follow every keystroke, while the keyring is asked only when editing ends, not
        // once per keystroke.
        connect(Controls().Get<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { EnableButtons(); });
        connect(Controls().Get<QLineEdit>(id), &QLineEdit::editingFinished, this, [this] { CheckKeyring(); });
    }
    if (runner != nullptr) {
        connect(runner, &SyncRunner::started, this, [this] {
            ShowResult({.text = QStringLiteral("同期しています…")});
            EnableButtons();
        });
        connect(runner, &SyncRunner::finished, this, [this, showLast] {
            showLast();
            EnableButtons();
            CheckKeyring();  // a typed password went to the keyring before the run
        });
        // Storing the settings the run used lets Values carry its pin from then on.
        connect(runner, &SyncRunner::trustChosen, this, [this](const SyncSettings& ran) { trust_ = ran; });
    }
    EnableButtons();
    CheckKeyring();
}

SyncSettings SyncPage::Values() const {
    // Starts from settings, so fields the page does not show are kept.
    SyncSettings s = settings;
    s.on = Controls().Get<QCheckBox>(kOn)->isChecked();
    s.url = Controls().Get<QLineEdit>(kUrl)->text().trimmed().toStdString();
    s.user = ToSjis(Controls().Get<QLineEdit>(kUser)->text().trimmed());
    s.calendar = Calendars().currentData().toString().toStdString();
    // For example, with trust_ at address A and pin X, typing address B clears pin and allowHttp;
    // typing A again restores X.
    const bool trusted = s.url == trust_.url;
    s.pin = trusted ? trust_.pin : std::string();
    s.allowHttp = trusted && trust_.allowHttp;
    return s;
}

void SyncPage::KeepTypedPassword() {
    const std::string password = Controls().Get<QLineEdit>(kPassword)->text().toStdString();
    const SyncSettings s = Values();
    // keptPassword_ stops the same password being stored twice, for example by Sync now and then
    // OK.
    if (runner == nullptr || password.empty() || password == keptPassword_ || s.user.empty()) return;
    keptPassword_ = password;
    runner->KeepPassword(s, password);
}

void SyncPage::FindCalendars() {
    const SyncSettings s = Values();
    // The Find button is enabled only with a runner, so runner is non-null here.
    QStringList args = runner->Arguments(s);
    args << QStringLiteral("--list-calendars");
    const std::string password = Controls().Get<QLineEdit>(kPassword)->text().toStdString();
    // The flag is added only when both a password and a user are present; with a user, Start gets
    // the field's text as input even when it is empty.
    if (!password.empty() && !s.user.empty()) args << QStringLiteral("--password-stdin");
    finder_->Start(args, s.user.empty() ? std::string() : password, [this, s](const CliChild::Ended& ended) {
        // A helper that never started reports the program path as its reason.
        const std::string why = ended.started ? ended.err : finder_->Program().toStdString();
        SyncSettings asked = s;
        // On failure the runner may ask to trust the server; a yes repeats the search, and no
        // answer counts as no.
        if (ended.exitCode != 0 && runner->AskTrust(asked, ReadSyncReport(ended.out, why)).value_or(false))
            return FindCalendars();  // again, trusting the server
        CalendarsFound(ended.out, ended.exitCode == 0, why);
        EnableButtons();
    });
    // Shown at once; the completion callback replaces it.
    ShowResult({.text = QStringLiteral("カレンダーを探しています…")});
    EnableButtons();
}

void SyncPage::CalendarsFound(const std::string& output, bool ok, const std::string& why) {
    // A failed search keeps the current list; the reason goes in the label and the full error in
    // the tooltip.
    if (!ok) {
        const SyncReport report = ReadSyncReport(output, why);
        ShowResult({.text = QStringLiteral("カレンダーの一覧を取得できませんでした：") +
                            QString::fromStdString(FailureText(report)),
                    .detail = QString::fromStdString(report.error)});
        return;
    }
    // Remembers the current choice, then drops every entry except the fixed index 0.
    const QString chosen = Calendars().currentData().toString();
    while (Calendars().count() > 1) Calendars().removeItem(1);
    for (const QString& line : QString::fromStdString(output).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("calendar "))) continue;
        const QStringList parts = line.mid(9).split(QLatin1Char('\t'));
        const QString url = parts.value(0), name = parts.value(1).trimmed();
        Calendars().addItem(name.isEmpty() ? url : name, url);
        Calendars().setItemData(Calendars().count() - 1, url, Qt::ToolTipRole);
    }
    // A previous choice still listed is kept. Otherwise a single found calendar (count 2) is
    // chosen, and in any other case index 0 is.
    const int again = chosen.isEmpty() ? -1 : Calendars().findData(chosen);
    Calendars().setCurrentIndex(again >= 0 ? again : (Calendars().count() == 2 ? 1 : 0));
    // The count leaves out the fixed address entry.
    ShowResult({.text = QStringLiteral("カレンダーが %1 個見つかりました").arg(Calendars().count() - 1)});
}

void SyncPage::CheckKeyring() {
    const SyncSettings s = Values();
    const auto show = [this](bool held) {
        Controls().Get<QLabel>(kKept)->setText(held ? QStringLiteral("保存済み") : QString());
        // An empty field keeps the keyring's password, when there is one.
        Controls().Get<QLineEdit>(kPassword)->setPlaceholderText(held ? QStringLiteral("キーリングに保存済みのもの")
                                                                      : QString());
    };
    // With no runner, url or user, nothing can be checked, so the field is marked as holding
    // nothing.
    if (runner == nullptr || s.url.empty() || s.user.empty()) return show(false);
    // A request made while a check runs is dropped; the running check's callback rechecks if the
    // fields have changed.
    if (keyring_->Running()) return;  // checked again when it ends
    const QStringList args{QStringLiteral("sync"),   QStringLiteral("--url"),        QString::fromStdString(s.url),
                           QStringLiteral("--user"), QString::fromStdString(s.user), QStringLiteral("--has-password")};
    keyring_->Start(args, {}, [this, s, show](const CliChild::Ended& ended) {
        const SyncSettings now = Values();
        // An answer for an address or user no longer in the fields is stale, so the check starts
        // again.
        if (now.url != s.url || now.user != s.user) return CheckKeyring();
        // Held only when the helper exits with 0 and prints the password marker.
        show(ended.exitCode == 0 && ended.out.find("result ok password=1") != std::string::npos);
    });
}

void SyncPage::ShowResult(const ResultText& result) {
    auto* label = Controls().Get<QLabel>(kResult);
    label->setText(result.text);
    // An empty detail clears any earlier tooltip.
    label->setToolTip(result.detail);
}

void SyncPage::EnableButtons() {
    const bool address = !Controls().Get<QLineEdit>(kUrl)->text().trimmed().isEmpty();
    const bool can = runner != nullptr && address;
    // && short-circuits, so finder_ and runner are dereferenced only when a runner exists and an
    // address is typed.
    Controls().Get<QPushButton>(kFind)->setEnabled(can && !finder_->Running());
    Controls().Get<QPushButton>(kSyncNow)->setEnabled(can && !runner->Running());
}

void SyncPage::OnOK() {
    // The typed password goes to the keyring before settings is replaced by the page's values.
    KeepTypedPassword();
    settings = Values();
}

}  // namespace pebble
