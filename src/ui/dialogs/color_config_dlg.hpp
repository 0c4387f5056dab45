#pragma once
// "色の設定": names colours and picks their values, on copies of the caller's
// two colour maps. Nothing reaches the caller unless it ends with OK.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "core/data/color_table.hpp"
#include "ui/dialogs/dialog_template.hpp"

class QComboBox;

namespace pebble {

class ColorSample;
class MessageBox;

// Asks the user for a colour; nothing when cancelled.
using ColorPicker = std::function<std::optional<ColorRef>(ColorRef initial, QWidget* parent)>;
std::optional<ColorRef> PickWithColorDialog(ColorRef initial, QWidget* parent);

class CColorConfigDlg : public QDialog {
    Q_OBJECT
public:
    explicit CColorConfigDlg(MessageBox& messages, ColorPicker picker = PickWithColorDialog, QWidget* parent = nullptr);

    ColorMap m_mapBack;  // background colours
    ColorMap m_mapText;  // text colours
    std::string m_strBackName;
    std::string m_strTextName;

    // How many days use a name; a name in use is deleted only after a
    // question. Unset: no day is asked about.
    std::function<int(ColorGroup group, const std::string& name)> daysUsing;

    // Fills the lists and creates the sample; DoModal runs it first.
    void OnInitDialog();
    int DoModal();

    const DialogControls& Controls() const { return controls_; }
    ColorSample* Sample() const { return m_sample; }

private:
    struct Group {
        ColorGroup group;
        ColorMap& colors;
        std::string& name;
        QComboBox& combo;
    };
    Group Back();
    Group Text();

    void OnSelChange(Group g);
    void OnAddOrChange(Group g);
    void OnDelete(Group g);
    void OnOK();
    void UpdateSample();

    MessageBox& messages_;
    ColorPicker picker_;
    DialogControls controls_;
    ColorSample* m_sample = nullptr;
};

}  // namespace pebble
