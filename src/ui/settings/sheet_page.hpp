#pragma once
// One page of the settings sheet. The page object lives as long as the sheet,
// but its controls are made only when the page is first shown; a page that
// was never shown keeps the values its caller gave it and writes nothing.
#include <QSize>
#include <QString>
#include <QWidget>

#include "ui/dialogs/dialog_template.hpp"

namespace pebble {

class SheetPage : public QWidget {
public:
    QString Caption() const { return QString::fromUtf8(template_.caption); }
    bool IsCreated() const { return created_; }
    // Makes the controls and initialises them, once.
    void Create();
    // The sheet was closed with OK and this page had been shown.
    virtual void OnOK() {}
    const DialogControls& Controls() const { return controls_; }
    // The client size the page's template asks for.
    QSize TemplateSize() const;
    // Every page of a sheet takes the same size, that of the largest.
    void SetPageSize(QSize size);

protected:
    explicit SheetPage(const DialogTemplate& tmpl) : template_(tmpl) {}
    virtual void OnInitDialog() = 0;

private:
    const DialogTemplate& template_;
    DialogControls controls_;
    bool created_ = false;
    QSize pageSize_;
};

}  // namespace pebble
