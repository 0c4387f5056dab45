#pragma once
// The about page: icon, name and version, the notice line and the web page,
// which "webへ移動" opens in the user's browser (both only when the build
// names one); and the folder of the user's files.
#include <string>

#include "ui/settings/sheet_page.hpp"

namespace pebble {

class MessageBox;
class ShellOpen;

class CAboutApplication final : public SheetPage {
public:
    enum Id : int { kGoToWeb = 1010, kDataFolder = 1011, kWebLine = 1012 };

    // `dataFolder` is shown as the folder of the user's files.
    CAboutApplication(std::string dataFolder, ShellOpen& opener, MessageBox& messages);

    // The program's web page, a build setting; empty when the build has none.
    std::string m_webAddress;

protected:
    void OnInitDialog() override;

private:
    std::string dataFolder_;
    ShellOpen& opener_;
    MessageBox& messages_;
};

}  // namespace pebble
