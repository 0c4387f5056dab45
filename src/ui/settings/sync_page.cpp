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

constexpr DialogItem kItems[] = {
    {SyncPage::kOn, CheckBox, "同期する", {6, 6, 200, 12}},
    {kStaticId, Label, "サーバーのアドレス", {6, 24, 62, 8}},
    {SyncPage::kUrl, Edit, "", {70, 22, 146, 14}},
    {kStaticId, Label, "ユーザー名", {6, 42, 62, 8}},
    {SyncPage::kUser, Edit, "", {70, 40, 146, 14}},
    {kStaticId, Label, "パスワード", {6, 60, 62, 8}},
    {SyncPage::kPassword, Edit, "", {70, 58, 146, 14}},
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

QComboBox& SyncPage::Calendars() const { return *Controls().Get<QComboBox>(kCalendar); }

void SyncPage::OnInitDialog() {
    finder_ = new CliChild(runner != nullptr ? runner->Program() : QString(), this);
    Controls().Get<QCheckBox>(kOn)->setChecked(settings.on);
    Controls().Get<QLineEdit>(kUrl)->setText(QString::fromStdString(settings.url));
    Controls().Get<QLineEdit>(kUser)->setText(FromSjis(settings.user));
    auto* password = Controls().Get<QLineEdit>(kPassword);
    password->setEchoMode(QLineEdit::Password);
    password->setPlaceholderText(QStringLiteral("キーリングに保存済みのもの"));
    Calendars().addItem(QString::fromUtf8(kAddressCalendar), QString());
    if (!settings.calendar.empty())
        Calendars().addItem(QString::fromStdString(settings.calendar), QString::fromStdString(settings.calendar));
    Calendars().setCurrentIndex(Calendars().count() - 1);
    auto* result = Controls().Get<QLabel>(kResult);
    result->setWordWrap(true);
    result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ShowResult(runner != nullptr ? runner->LastText() : QString());
    connect(Controls().Get<QPushButton>(kFind), &QPushButton::clicked, this, [this] { FindCalendars(); });
    connect(Controls().Get<QPushButton>(kSyncNow), &QPushButton::clicked, this, [this] {
        KeepTypedPassword();
        runner->RunNow(Values());
        EnableButtons();
    });
    for (const int id : {kUrl, kUser})
        connect(Controls().Get<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { EnableButtons(); });
    if (runner != nullptr) {
        connect(runner, &SyncRunner::started, this, [this] {
            ShowResult(QStringLiteral("同期しています…"));
            EnableButtons();
        });
        connect(runner, &SyncRunner::finished, this, [this] {
            ShowResult(runner->LastText());
            EnableButtons();
        });
    }
    EnableButtons();
}

SyncSettings SyncPage::Values() const {
    SyncSettings s = settings;
    s.on = Controls().Get<QCheckBox>(kOn)->isChecked();
    s.url = Controls().Get<QLineEdit>(kUrl)->text().trimmed().toStdString();
    s.user = ToSjis(Controls().Get<QLineEdit>(kUser)->text().trimmed());
    s.calendar = Calendars().currentData().toString().toStdString();
    return s;
}

void SyncPage::KeepTypedPassword() {
    const std::string password = Controls().Get<QLineEdit>(kPassword)->text().toStdString();
    const SyncSettings s = Values();
    if (runner == nullptr || password.empty() || password == keptPassword_ || s.user.empty()) return;
    keptPassword_ = password;
    runner->KeepPassword(s, password);
}

void SyncPage::FindCalendars() {
    const SyncSettings s = Values();
    QStringList args = runner->Arguments(s);
    args << QStringLiteral("--list-calendars");
    const std::string password = Controls().Get<QLineEdit>(kPassword)->text().toStdString();
    if (!password.empty() && !s.user.empty()) args << QStringLiteral("--password-stdin");
    finder_->Start(args, s.user.empty() ? std::string() : password, [this](const CliChild::Ended& ended) {
        CalendarsFound(ended.out, ended.exitCode == 0, ended.started ? ended.err : finder_->Program().toStdString());
        EnableButtons();
    });
    ShowResult(QStringLiteral("カレンダーを探しています…"));
    EnableButtons();
}

void SyncPage::CalendarsFound(const std::string& output, bool ok, const std::string& why) {
    if (!ok) {
        ShowResult(QStringLiteral("カレンダーの一覧を取得できませんでした: ") +
                   QString::fromStdString(ReadSyncReport(output, why).error));
        return;
    }
    const QString chosen = Calendars().currentData().toString();
    while (Calendars().count() > 1) Calendars().removeItem(1);
    for (const QString& line : QString::fromStdString(output).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QStringLiteral("calendar "))) continue;
        const QStringList parts = line.mid(9).split(QLatin1Char('\t'));
        const QString url = parts.value(0), name = parts.value(1).trimmed();
        Calendars().addItem(name.isEmpty() ? url : name, url);
        Calendars().setItemData(Calendars().count() - 1, url, Qt::ToolTipRole);
    }
    const int again = chosen.isEmpty() ? -1 : Calendars().findData(chosen);
    Calendars().setCurrentIndex(again >= 0 ? again : (Calendars().count() == 2 ? 1 : 0));
    ShowResult(QStringLiteral("カレンダーが %1 個見つかりました").arg(Calendars().count() - 1));
}

void SyncPage::ShowResult(const QString& text) { Controls().Get<QLabel>(kResult)->setText(text); }

void SyncPage::EnableButtons() {
    const bool address = !Controls().Get<QLineEdit>(kUrl)->text().trimmed().isEmpty();
    const bool can = runner != nullptr && address;
    Controls().Get<QPushButton>(kFind)->setEnabled(can && !finder_->Running());
    Controls().Get<QPushButton>(kSyncNow)->setEnabled(can && !runner->Running());
}

void SyncPage::OnOK() {
    KeepTypedPassword();
    settings = Values();
}

}  // namespace pebble
