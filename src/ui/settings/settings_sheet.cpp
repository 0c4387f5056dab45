#include "ui/settings/settings_sheet.hpp"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pebble {

CPSheetConfig::CPSheetConfig(const QString& caption, QWidget* parent, int selectPage, MessageBox& messages,
                             ShellOpen& opener, SoundFileChooser chooser)
    : QDialog(parent),
      m_page01(messages),
      m_page11(std::move(chooser)),
      m_page21(messages),
      m_page31(messages),
      m_about(opener, messages),
      tabs_(new QTabWidget(this)) {
    setWindowTitle(caption);
    setModal(true);
    for (SheetPage* page : {static_cast<SheetPage*>(&m_page01), static_cast<SheetPage*>(&m_page11),
                            static_cast<SheetPage*>(&m_page21), static_cast<SheetPage*>(&m_page31),
                            static_cast<SheetPage*>(&m_about), static_cast<SheetPage*>(&m_page41)}) {
        tabs_->addTab(page, page->Caption());
    }
    tabs_->setCurrentIndex(selectPage);
    // A page's controls are made when it is first shown.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        if (isVisible() && index >= 0) PageAt(index).Create();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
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

void CPSheetConfig::showEvent(QShowEvent* event) {
    PageAt(tabs_->currentIndex()).Create();
    QDialog::showEvent(event);
}

void CPSheetConfig::accept() {
    for (int i = 0; i < tabs_->count(); ++i) {
        if (PageAt(i).IsCreated()) PageAt(i).OnOK();
    }
    QDialog::accept();
}

}  // namespace pebble
