/*
 * Puts the stored password in front of the prize settings and the results window. The password
 * window either checks the typed text and opens the prize settings, or, when the typed text
 * matches the current password, asks for a new one and stores it. AskResultsPassword is a separate
 * input-box check made before the results window opens. Every check and write goes through the
 * password functions over the context's files, so nothing here keeps the password between calls.
 */
#include "gui/dialogs/PasswordWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "core/cipher/Password.h"
#include "gui/dialogs/PrizeSettingsWindow.h"
#include "gui/dialogs/ResultsWindow.h"

namespace quillaro {

PasswordWindow::PasswordWindow(MainWindow& window)
    : DesignDialog(QStringLiteral("密码窗口"), kPasswordWindowCaption, QSize(380, 180),
                   window.context().host.windowArea(), &window),
      window_(window) {
    QLabel* prompt = addLabel(this, QStringLiteral("标签1"), QStringLiteral("输入密码(初始密码为空)："), {8, 24, 144, 32});
    prompt->setWordWrap(true);
    entry_ = addEdit(this, QStringLiteral("编辑框1"), QString(), {160, 24, 192, 32});
    entry_->setEchoMode(QLineEdit::Password);
    entry_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // '*'
    enter_ = addButton(this, QStringLiteral("按钮_登陆"), QStringLiteral("进入设置"), {85, 80, 80, 32});
    change_ = addButton(this, QStringLiteral("按钮_修改密码"), QStringLiteral("修改密码"), {209, 80, 80, 32});
    // Enter in the entry means "进入设置".
    enter_->setDefault(true);
    // Focus starts in the entry so the password can be typed at once.
    entry_->setFocus();
    connect(enter_, &QPushButton::clicked, this, &PasswordWindow::enterSettings);
    connect(change_, &QPushButton::clicked, this, &PasswordWindow::changePassword);
}

void PasswordWindow::enterSettings() {
    AppContext& ctx = window_.context();
    if (!IsCurrentPassword(ctx.files, entry_->text())) {
        ctx.host.messageBox(kWrongPasswordMessage, kOkOnly, QString());
        return;
    }
    {
        // The inner scope destroys the settings window before this one closes.
        PrizeSettingsWindow settings(window_);
        settings.exec();
    }
    done(QDialog::Accepted);
}

void PasswordWindow::changePassword() {
    AppContext& ctx = window_.context();
    // Read once, both to check the typed old password and to store again if the new-password
    // prompt is cancelled.
    const QByteArray current = CurrentPassword(ctx.files);
    if (!PasswordMatches(current, entry_->text())) {
        ctx.host.messageBox(kOldPasswordFirstMessage, kOkOnly, QString());
        return;
    }
    const InputAnswer answer = ctx.host.inputBox(kNewPasswordPrompt, kPasswordTitle, QString(), false);
    // Cancel keeps the current password (stored again under a fresh salt).
    const QByteArray chosen = answer.confirmed ? ini::Encode(answer.text) : current;
    // The limit applies to the encoded bytes, not to characters. A password that is too long
    // stores nothing and leaves the window open.
    if (chosen.size() > kMaxPasswordBytes) {
        ctx.host.messageBox(kPasswordTooLongMessage.arg(kMaxPasswordBytes).arg(kMaxPasswordBytes / 2), kOkOnly,
                            QString());
        return;
    }
    if (const WriteResult saved = StorePassword(ctx.files, chosen, ctx.host); !saved) {
        ctx.host.messageBox(saved.explained(kPasswordNotSavedMessage), kOkOnly, QString());
        return;
    }
    // An empty result, whether typed or kept, is stored and reported, but the window stays open.
    // For example, cancelling while no password is set stores the empty password again and shows
    // the no-password message.
    if (chosen.isEmpty()) {
        ctx.host.messageBox(kNoPasswordMessage, kOkOnly, QString());
        return;
    }
    ctx.host.messageBox(kPasswordSetMessage, kOkOnly, QString());
    done(QDialog::Accepted);
}

void OpenPasswordWindow(MainWindow& window) {
    PasswordWindow passwordWindow(window);
    passwordWindow.exec();
}

bool AskResultsPassword(MainWindow& window) {
    AppContext& ctx = window.context();
    const InputAnswer answer = ctx.host.inputBox(kResultsPasswordPrompt, kPasswordTitle, QString(), true);
    // Cancelling returns false with no message.
    if (!answer.confirmed)
        return false;
    if (!IsCurrentPassword(ctx.files, answer.text)) {
        ctx.host.messageBox(kResultsWrongPasswordMessage, kOkOnly, QString());
        return false;
    }
    return true;
}

void OpenResultsWithPassword(MainWindow& window) {
    if (!AskResultsPassword(window))
        return;
    // Opened only after a confirmed, correct password.
    ResultsWindow results(window);
    results.exec();
}

}  // namespace quillaro
