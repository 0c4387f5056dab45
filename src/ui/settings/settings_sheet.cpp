#include "ui/settings/settings_sheet.hpp"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pebble {

CPSheetConfig::CPSheetConfig(const QString& caption, QWidget* parent, int selectPage, const Services& services,
                             SoundFileChooser chooser)
    : QDialog(parent),
      m_page01(services.messages),
      m_page11(services.messages, std::move(chooser)),
      m_page21(services.dataFolder, services.messages),
      m_page31(services.dataFolder, services.messages),
      m_about(services.dataFolder, services.opener, services.messages),
      tabs_(new QTabWidget(this)) {
    setWindowTitle(caption);
    setModal(true);
    SetDialogFrame(*this);
    SheetPage* const pages[] = {&m_page01, &m_page11, &m_page21, &m_page31, &m_about, &m_page41};
    // One size for every page, that of the largest, so the sheet keeps its
    // size from tab to tab; every tab shows, without scroll arrows.
    QSize pageSize;
    for (const SheetPage* page : pages) pageSize = pageSize.expandedTo(page->TemplateSize());
    for (SheetPage* page : pages) {
        page->SetPageSize(pageSize);
        tabs_->addTab(page, page->Caption());
    }
    tabs_->setUsesScrollButtons(false);
    tabs_->setCurrentIndex(selectPage);
    // A page's controls are made when it is first shown.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible() && index >= 0) CreatePage(index);
    });

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* buttons = buttons_;
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

SheetPage& CPSheetConfig::PageAt(int index) { return *static_cast<SheetPage*>(tabs_->widget(index)); }

// A page made after the buttons would follow them in the keyboard order: its
// controls go between the tab bar and OK.
void CPSheetConfig::CreatePage(int index) {
    SheetPage& page = PageAt(index);
    if (page.IsCreated()) return;
    page.Create();
    QWidget* previous = tabs_->tabBar();
    for (QWidget* control : page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if ((control->focusPolicy() & Qt::TabFocus) == 0) continue;
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
    for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        QWidget::setTabOrder(previous, buttons_->button(which));
        previous = buttons_->button(which);
    }
}

void CPSheetConfig::showEvent(QShowEvent* event) {
    CreatePage(tabs_->currentIndex());
    QDialog::showEvent(event);
}

void CPSheetConfig::accept() {
    for (int i = 0; i < tabs_->count(); ++i) {
        if (PageAt(i).IsCreated()) PageAt(i).OnOK();
    }
    QDialog::accept();
}

}  // namespace pebble
