#pragma once
// The modal settings sheet "アプリケーション設定": the docking edge, alarm
// sound, both word lists, the about page and the holiday rules, with OK and
// Cancel, and calendar sync. The caller fills the pages' members before running it and reads
// them after OK; closing with OK gives every page that was shown its OK
// processing.
#include <QDialog>
#include <vector>

#include "platform/services.hpp"

#include "ui/settings/about_page.hpp"
#include "ui/settings/edge_page.hpp"
#include "ui/settings/holiday_page.hpp"
#include "ui/settings/sound_page.hpp"
#include "ui/settings/sync_page.hpp"
#include "ui/settings/word_list_page.hpp"

class QDialogButtonBox;
class QTabWidget;

namespace pebble {

inline constexpr const char* kSettingsCaption = "アプリケーション設定";

class CPSheetConfig final : public QDialog {
public:
    CPSheetConfig(const QString& caption, QWidget* parent, int selectPage, const Services& services,
                  SoundFileChooser chooser = ChooseSoundFile);

    CPPageConfig01 m_page01;
    CPPageConfig11 m_page11;
    CPPageConfig21 m_page21;
    CPPageConfig31 m_page31;
    CAboutApplication m_about;
    CPPageConfig41 m_page41;
    SyncPage syncPage;

    QTabWidget& Tabs() { return *tabs_; }
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    SheetPage& PageAt(int index);
    void CreatePage(int index);
    std::vector<QWidget*> KeyboardStops() const;

    QTabWidget* tabs_;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace pebble
