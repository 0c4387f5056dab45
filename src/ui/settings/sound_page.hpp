#pragma once
// The alarm page: whether the alarm plays a sound, and which .wav file, and
// whether it also goes to the desktop's notifications.
// The file name can only be chosen through the file dialog.
#include <QFileDialog>
#include <QFileIconProvider>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "ui/settings/sheet_page.hpp"

namespace pebble {

class MessageBox;

// Asks the user for a sound file; nothing when the dialog was cancelled.
using SoundFileChooser = std::function<std::optional<QString>(QWidget* parent)>;

// The file-open dialog for "サウンドファイル(*.wav)". Where Qt draws it
// itself, its type column speaks Japanese and its columns fit their texts.
class SoundFileDialog final : public QFileDialog {
public:
    explicit SoundFileDialog(QWidget* parent);

private:
    // Qt's Japanese translation has no word for a folder's type, and the
    // type of a file follows the system's language: both named here.
    class JapaneseTypes final : public QFileIconProvider {
    public:
        QString type(const QFileInfo& info) const override;
    };
    // Qt sizes the columns for short Latin texts; they grow to what they
    // show (never shrink, so a folder change does not make them jump).
    void FitColumns();
    void showEvent(QShowEvent* e) override;
    // The size the dialog may take on its screen, its window frame left out.
    QSize Room() const;

    JapaneseTypes types_;
};

// Runs SoundFileDialog.
std::optional<QString> ChooseSoundFile(QWidget* parent);

class CPPageConfig11 final : public SheetPage {
public:
    enum Id : int { kSound = 1004, kFileName = 1005, kBrowse = 1010, kNotify = 1011 };

    explicit CPPageConfig11(MessageBox& messages, SoundFileChooser chooser = ChooseSoundFile);

    int m_bSound = 0;
    std::string m_strFileName;  // Shift_JIS, as the settings file holds it
    int m_bNotify = 1;          // the desktop's notification list too

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    void EnableBrowse();
    void Browse();

    MessageBox& messages_;
    SoundFileChooser chooser_;
};

}  // namespace pebble
