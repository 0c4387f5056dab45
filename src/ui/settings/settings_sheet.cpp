#include "ui/settings/settings_sheet.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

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
    SheetPage* const pages[] = {&m_page01, &m_page11, &m_page21, &m_page31, &m_about, &m_page41, &syncPage};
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

void CPSheetConfig::CreatePage(int index) { PageAt(index).Create(); }

// Tab goes from the tab bar through the shown page's controls, row by row as
// they stand, to OK and Cancel and round again. The focus chain alone would
// put the pages made later after the buttons, and could shut Tab in between
// OK and Cancel.
std::vector<QWidget*> CPSheetConfig::KeyboardStops() const {
    std::vector<QWidget*> controls;
    for (QWidget* control : tabs_->currentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if ((control->focusPolicy() & Qt::TabFocus) == 0 || !control->isVisible() || !control->isEnabled()) continue;
        // Of a group of radio buttons only the chosen one; arrows choose.
        if (auto* radio = qobject_cast<QRadioButton*>(control); radio && !radio->isChecked()) continue;
        controls.push_back(control);
    }
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    std::vector<QWidget*> stops{tabs_->tabBar()};
    stops.insert(stops.end(), controls.begin(), controls.end());
    stops.push_back(buttons_->button(QDialogButtonBox::Ok));
    stops.push_back(buttons_->button(QDialogButtonBox::Cancel));
    return stops;
}

bool CPSheetConfig::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> stops = KeyboardStops();
    const QWidget* at = QApplication::focusWidget();
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    const auto it = std::find_if(stops.begin(), stops.end(),
                                 [at](const QWidget* stop) { return stop == at || stop->isAncestorOf(at); });
    const std::ptrdiff_t from = it == stops.end() ? 0 : it - stops.begin();
    const std::ptrdiff_t to = (from + (next ? 1 : count - 1)) % count;
    stops[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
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
