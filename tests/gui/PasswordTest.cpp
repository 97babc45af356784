// The password in front of the prize settings and the won counts: the
// password window, the change of password and the results gate, through the
// real windows and config.a.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "gui/stage/SaveNotice.h"
#include "core/cipher/PasswordCipher.h"
#include "gui/dialogs/PasswordWindow.h"
#include "gui/dialogs/PrizeSettingsWindow.h"
#include "gui/dialogs/ResultsWindow.h"
#include "support/ProgramStage.h"

using namespace quillaro;
using test::OnModal;
using test::ProgramStage;

namespace {

// "abc" enciphered under the salt "QX".
const QString kAbcConfig = QStringLiteral("[zbt]\r\npassword=QXJMKGBI\r\n");

// Reverses what a password change writes: the stored text goes back to bytes through ini::Encode,
// and PasswordCipher::Decipher with the cipher's key text then gives the password's own bytes, so
// the tests compare encoded bytes rather than QStrings.
QByteArray deciphered(const QString& stored) {
    return PasswordCipher::Decipher(ini::Encode(stored), PasswordCipher::kKeyText);
}

// Types into the password window and presses "进入设置"; returns the caption
// of the window that opened (empty when none did). how closes that window.
QString enterWith(PasswordWindow& pw, const QString& typed,
                  const std::function<void(QWidget*)>& how = [](QWidget* w) { w->close(); }) {
    // The entry is filled before the watcher is armed and the click comes last, so OnModal only
    // sees a window that the click itself opens; a refused password leaves opened() empty.
    pw.entry()->setText(typed);
    OnModal settings(how);
    pw.enterButton()->click();
    return settings.opened();
}

}  // namespace

// A ProgramStage built without config text stands for a fresh installation with no stored
// password.
TEST(Password, AFreshInstallationOpensBothWindowsWithoutAPassword) {
    ProgramStage p;
    QStringList counts;
    bool quantity = false;
    // The outer watcher gets the password window; its entry starts empty, and pressing enter with
    // nothing typed must still open the prize settings.
    OnModal passwordStep([&](QWidget* w) {
        auto* pw = qobject_cast<PasswordWindow*>(w);
        ASSERT_NE(pw, nullptr);
        EXPECT_EQ(pw->entry()->text(), QString());
        // Armed inside the password window's callback, so it catches the prize settings opened by
        // the click below and not the password window itself.
        OnModal settingsStep([&](QWidget* s) {
            auto* ps = qobject_cast<PrizeSettingsWindow*>(s);
            ASSERT_NE(ps, nullptr);
            // Slots are read 1 to 8 in order, so the list compared after choose pairs each default
            // count with its slot.
            for (int slot = 1; slot <= 8; ++slot)
                counts << ps->countEdit(slot)->text();
            // Both radio buttons are read, so a state with both checked or neither checked also
            // fails.
            quantity = ps->quantityButton()->isChecked() && !ps->probabilityButton()->isChecked();
        });
        pw->enterButton()->click();
        EXPECT_EQ(settingsStep.opened(), QStringLiteral("设置"));
        // However the prize settings closed, the password window goes too.
        EXPECT_FALSE(pw->isVisible());
    });
    // The menu item opens the password window first; both nested callbacks have run by the time
    // choose returns, which is why counts and quantity can be checked right after.
    p.choose(QStringLiteral("奖项设置"));
    EXPECT_EQ(passwordStep.opened(), QStringLiteral("密码设置！"));
    // The default counts a fresh installation shows, slot 1 first.
    EXPECT_EQ(counts, QStringList({"1", "2", "4", "8", "10", "15", "20", "50"}));
    EXPECT_TRUE(quantity);

    // The results gate: OK with nothing typed.
    p.host.inputAnswers = {{true, QString()}};
    // This callback only checks the window's type.
    OnModal resultsStep([](QWidget* w) { EXPECT_NE(qobject_cast<ResultsWindow*>(w), nullptr); });
    p.choose(QStringLiteral("中奖结果"));
    EXPECT_EQ(resultsStep.opened(), QStringLiteral("中奖结果"));
    // Exactly one prompt must be asked for the results gate; the host records each with its
    // prompt, title, initial text and masking.
    ASSERT_EQ(p.host.inputs.size(), 1);
    EXPECT_EQ(p.host.inputs[0].prompt, QStringLiteral("请输入密码（这里密码与奖项设置是同一个密码，初始密码为空！）"));
    EXPECT_EQ(p.host.inputs[0].title, QStringLiteral("请输入密码"));
    EXPECT_EQ(p.host.inputs[0].initial, QString());
    // The gate's entry is masked, unlike the prompt for a new password further down.
    EXPECT_TRUE(p.host.inputs[0].masked);
    // An empty password confirmed with OK raises no message at all.
    EXPECT_TRUE(p.host.messages.isEmpty());
}

TEST(Password, OnlyTheExactPasswordOpensThePrizeSettings) {
    ProgramStage p(kAbcConfig);
    PasswordWindow pw(p.window());
    pw.show();
    // Case, blanks and prefixes all count.
    const QStringList wrong = {"", "ABC", "abc ", " abc", "ab", "abcd", "ａｂｃ"};
    // Every wrong entry is tried on the same window: after each refusal it must stay shown and
    // keep the typed text, and the next pass relies on that.
    for (const QString& typed : wrong) {
        p.host.messages.clear();
        EXPECT_EQ(enterWith(pw, typed), QString()) << typed.toStdString();
        ASSERT_EQ(p.host.messages.size(), 1);
        EXPECT_EQ(p.host.messages[0].text, QStringLiteral("密码不正确！请重新输入。"));
        // Refusals use the OK-only style.
        EXPECT_EQ(p.host.messages[0].style, kOkOnly);
        EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("信息："));
        EXPECT_TRUE(pw.isVisible());
        EXPECT_EQ(pw.entry()->text(), typed);
    }
    // No refusal rewrites the stored password.
    EXPECT_EQ(p.config("password"), QStringLiteral("QXJMKGBI"));

    // The right one, the prize settings closed by its close box or by "确定".
    const std::function<void(QWidget*)> closings[] = {
        [](QWidget* w) { w->close(); },
        [](QWidget* w) { qobject_cast<PrizeSettingsWindow*>(w)->confirmButton()->click(); },
    };
    // A fresh password window for each way of closing, since a right password closes the window it
    // was typed into.
    for (const auto& closing : closings) {
        PasswordWindow again(p.window());
        again.show();
        int finished = 0;
        // finished counts how often the dialog ends; one means the password window ends once,
        // whichever way the prize settings closed.
        QObject::connect(&again, &QDialog::finished, [&] { ++finished; });
        EXPECT_EQ(enterWith(again, QStringLiteral("abc"), closing), QStringLiteral("设置"));
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(again.isVisible());
    }
    // Only the second closing, by the confirm button, writes the settings, so slot 1's count is
    // now in the config.
    EXPECT_EQ(p.config("一"), QStringLiteral("1"));  // stored by "确定"
}

TEST(Password, ChangingNeedsTheCurrentPasswordInTheEntry) {
    ProgramStage p(kAbcConfig);
    PasswordWindow pw(p.window());
    pw.show();
    // "abd" differs from the stored "abc" in one letter, which is enough to refuse the change
    // before any new password is asked for.
    pw.entry()->setText(QStringLiteral("abd"));
    // An answer is queued anyway; the host's inputs staying empty below shows it was never asked.
    p.host.inputAnswers = {{true, QStringLiteral("new")}};
    pw.changeButton()->click();
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, QStringLiteral("请在密码框输入原始密码后再修改！"));
    EXPECT_TRUE(p.host.inputs.isEmpty());
    EXPECT_EQ(p.config("password"), QStringLiteral("QXJMKGBI"));
    EXPECT_TRUE(pw.isVisible());
}

TEST(Password, ANewPasswordIsStoredEncipheredAndClosesTheWindow) {
    ProgramStage p(kAbcConfig);
    PasswordWindow pw(p.window());
    pw.show();
    pw.entry()->setText(QStringLiteral("abc"));
    // A non-ASCII new password, so the stored length also checks the GBK encoding.
    p.host.inputAnswers = {{true, QStringLiteral("新密码")}};
    pw.changeButton()->click();

    ASSERT_EQ(p.host.inputs.size(), 1);
    EXPECT_EQ(p.host.inputs[0].prompt, QStringLiteral("请输入密码"));
    EXPECT_EQ(p.host.inputs[0].title, QStringLiteral("请输入密码"));
    EXPECT_EQ(p.host.inputs[0].initial, QString());
    // The new password is typed in clear, unlike the results gate's masked entry.
    EXPECT_FALSE(p.host.inputs[0].masked);
    // Six GBK bytes: the salt and twelve letters A-P.
    const QString stored = p.config("password");
    // Three Chinese characters make six GBK bytes, each written as two letters A to P after a
    // two-letter salt: 2 + 12 = 14 letters in all.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{2}[A-P]{12}$")).match(stored).hasMatch())
        << stored.toStdString();
    EXPECT_EQ(deciphered(stored), ini::Encode(QStringLiteral("新密码")));
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, QStringLiteral("设置成功！请牢记您的密码！"));
    // A successful change closes the window.
    EXPECT_FALSE(pw.isVisible());

    // From now on only the new one opens the prize settings.
    PasswordWindow next(p.window());
    next.show();
    // The old password is refused on this window, which stays open, so the second call can reuse
    // it.
    EXPECT_EQ(enterWith(next, QStringLiteral("abc")), QString());
    EXPECT_EQ(enterWith(next, QStringLiteral("新密码")), QStringLiteral("设置"));
}

TEST(Password, AnEmptyNewPasswordIsStoredAsTheSaltAloneAndReported) {
    ProgramStage p(kAbcConfig);
    PasswordWindow pw(p.window());
    pw.show();
    pw.entry()->setText(QStringLiteral("abc"));
    p.host.inputAnswers = {{true, QString()}};
    pw.changeButton()->click();

    // An empty password leaves only the two salt letters, with nothing after them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{2}$")).match(p.config("password")).hasMatch());
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_EQ(p.host.messages[0].text, QStringLiteral("您没有设置任何密码！"));
    // Unlike a set password, an empty one leaves the window open, and the empty entry then passes.
    EXPECT_TRUE(pw.isVisible());
    EXPECT_EQ(enterWith(pw, QString()), QStringLiteral("设置"));
}

TEST(Password, CancellingTheNewPasswordStoresTheCurrentOneUnderAFreshSalt) {
    struct Case {
        QString config;
        QString current;
        QString message;
        bool closes;
    };
    const Case cases[] = {
        {kAbcConfig, QStringLiteral("abc"), QStringLiteral("设置成功！请牢记您的密码！"), true},
        {QString(), QString(), QStringLiteral("您没有设置任何密码！"), false},
    };
    for (const Case& c : cases) {
        ProgramStage p(c.config);
        PasswordWindow pw(p.window());
        pw.show();
        pw.entry()->setText(c.current);
        // Fixed random values make the salt predictable, so the stored text's first two letters
        // can be checked.
        p.host.randomValues = {'m', 'z'};  // salt "MZ"
        // Cancel with text typed: the text is never used.
        p.host.inputAnswers = {{false, QStringLiteral("ignored")}};
        pw.changeButton()->click();

        const QString stored = p.config("password");
        EXPECT_TRUE(stored.startsWith(QStringLiteral("MZ"))) << stored.toStdString();
        // What is stored is the entry's current password, not the cancelled answer.
        EXPECT_EQ(deciphered(stored), ini::Encode(c.current));
        ASSERT_EQ(p.host.messages.size(), 1);
        EXPECT_EQ(p.host.messages[0].text, c.message);
        EXPECT_EQ(pw.isVisible(), !c.closes);
    }
}

TEST(Password, APasswordTooLongToBeReadBackIsRefused) {
    // No config text, hence no password, so an empty entry passes the change check.
    ProgramStage p;
    PasswordWindow pw(p.window());
    pw.show();

    // One byte over: nothing stored, the window stays open.
    p.host.inputAnswers = {{true, QString(5119, u'x')}};
    pw.changeButton()->click();
    EXPECT_EQ(p.config("password"), QString());
    ASSERT_EQ(p.host.messages.size(), 1);
    EXPECT_TRUE(p.host.messages[0].text.startsWith(QStringLiteral("密码太长")));
    EXPECT_TRUE(pw.isVisible());

    // The longest one allowed comes back whole from config.a.
    const QString longest(5118, u'x');
    p.host.inputAnswers = {{true, longest}};
    pw.changeButton()->click();
    // 5118 bytes become 2 + 10236 = 10238 letters.
    EXPECT_EQ(p.config("password").size(), 2 + 2 * 5118);
    EXPECT_EQ(p.host.messages.last().text, QStringLiteral("设置成功！请牢记您的密码！"));
    PasswordWindow next(p.window());
    next.show();
    // A prefix one letter short is refused, so the value was read back whole and not cut down.
    EXPECT_EQ(enterWith(next, longest.left(5117)), QString());
    EXPECT_EQ(enterWith(next, longest), QStringLiteral("设置"));
}

TEST(Password, ANewPasswordThatCannotBeWrittenIsNotAnnouncedAsSet) {
    ProgramStage p;
    // config.a is made unwritable for this stage.
    p.blockFile("config.a");
    PasswordWindow pw(p.window());
    pw.show();
    p.host.inputAnswers = {{true, QStringLiteral("secret")}};
    pw.changeButton()->click();
    ASSERT_EQ(p.host.messages.size(), 1);
    // The message starts with kPasswordNotSavedMessage, then CRLF and a reason line; qPrintable
    // prints the whole text when it fails.
    EXPECT_TRUE(p.host.messages[0].text.startsWith(kPasswordNotSavedMessage + QStringLiteral("\r\n原因："))) << qPrintable(p.host.messages[0].text);
    // The window stays open for another try.
    EXPECT_TRUE(pw.isVisible());
}

TEST(Password, TheResultsGateOpensOnlyOnOkWithTheRightPassword) {
    struct Case {
        bool confirmed;
        QString typed;
        // Empty means the gate must show no message at all.
        QString message;  // empty: none
        bool opens;
    };
    const Case cases[] = {
        {false, QStringLiteral("abc"), QString(), false},
        {true, QStringLiteral("ABC"), QStringLiteral("密码不正确！"), false},
        {true, QString(), QStringLiteral("密码不正确！"), false},
        {true, QStringLiteral("abc"), QString(), true},
    };
    for (const Case& c : cases) {
        // A fresh stage per case, so the recorded messages and inputs start empty.
        ProgramStage p(kAbcConfig);
        p.host.inputAnswers = {{c.confirmed, c.typed}};
        OnModal results([](QWidget*) {});
        p.choose(QStringLiteral("中奖结果"));
        EXPECT_EQ(results.opened(), c.opens ? QStringLiteral("中奖结果") : QString()) << c.typed.toStdString();
        // The count is asserted first so messages[0] is only read when a message exists.
        ASSERT_EQ(p.host.messages.size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(p.host.messages[0].text, c.message);
            EXPECT_EQ(p.host.messages[0].caption, QStringLiteral("信息："));
        }
    }
}
