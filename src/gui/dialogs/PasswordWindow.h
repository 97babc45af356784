#pragma once
// The password window and the results' password question; the password
// itself is core/cipher/Password.h.

#include "gui/dialogs/DesignDialog.h"

class QLineEdit;
class QPushButton;

namespace quillaro {

// The password window ("密码设置！"), opened by the menu item "奖项设置".
class PasswordWindow : public DesignDialog {
    Q_OBJECT
public:
    explicit PasswordWindow(MainWindow& window);

    // 按钮_登陆 ("进入设置"): the right password opens the prize settings
    // window; when that closes, however it closed, this window closes too.
    void enterSettings();
    // 按钮_修改密码 ("修改密码"): with the current password typed, asks for a
    // new one and stores it.
    void changePassword();

    QLineEdit* entry() const { return entry_; }
    QPushButton* enterButton() const { return enter_; }
    QPushButton* changeButton() const { return change_; }

private:
    MainWindow& window_;
    QLineEdit* entry_ = nullptr;
    QPushButton* enter_ = nullptr;
    QPushButton* change_ = nullptr;
};

// The menu item "奖项设置": the password window, modal over the main window.
void OpenPasswordWindow(MainWindow& window);
// The password of the won counts: asks for it in an input box; true when
// it was confirmed and is right (a wrong one has been told).
bool AskResultsPassword(MainWindow& window);
// The menu item "中奖结果": asks for the password and opens the results
// window when it is right.
void OpenResultsWithPassword(MainWindow& window);

}  // namespace quillaro
