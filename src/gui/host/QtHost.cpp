/*
 * Puts the host services behind Qt: message, input, file and font dialogs, a monotonic millisecond
 * clock, wave and looping music playback, a sound check and a random source. Every dialog is
 * parented to the active modal dialog or else the active window, and its buttons carry the
 * program's own captions. Music goes through MusicPlayer, so starting or stopping it never blocks
 * the caller; only the sound check waits, while window events keep running.
 */
#include "gui/host/QtHost.h"

#include "core/text/ColourValue.h"
#include "core/text/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <ctime>

namespace quillaro {

namespace {

// Preferring the active modal dialog keeps a dialog opened from another dialog above it; with no
// active window, the parent is null and the dialog is top-level.
QWidget* dialogParent() {
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// "确定" and "取消", wired to accept and reject the dialog.
QDialogButtonBox* okCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(kOkButtonText);
    buttons->button(QDialogButtonBox::Cancel)->setText(kCancelButtonText);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// Waits ms while window events go on.
void waitHandlingEvents(int ms) {
    // A nested event loop: repaints and timers go on, but the caller does not return until the
    // timer quits the loop.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

QtHost::QtHost(QObject* parent) : QObject(parent) {}

QtHost::~QtHost() = default;

QString QtHost::audioOutputName() { return wave_.deviceName(); }

// The low four bits of style pick the button set, and the kInformation bit picks the icon.
int QtHost::messageBox(const QString& text, int style, const QString& caption) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(caption.isEmpty() ? kDefaultCaption : caption);
    // Windows-style line ends become plain newlines before the text is shown.
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setIcon((style & kInformation) ? QMessageBox::Information : QMessageBox::NoIcon);
    if ((style & 0x0f) == kYesNoCancel) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.button(QMessageBox::Yes)->setText(kYesButtonText);
        box.button(QMessageBox::No)->setText(kNoButtonText);
        box.button(QMessageBox::Cancel)->setText(kCancelButtonText);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        const int answer = box.exec();
        // Esc maps to Cancel, as does closing the box.
        return answer == QMessageBox::Yes ? kAnswerYes : answer == QMessageBox::No ? kAnswerNo : kAnswerCancel;
    }
    if ((style & 0x0f) == kOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.button(QMessageBox::Ok)->setText(kOkButtonText);
        box.button(QMessageBox::Cancel)->setText(kCancelButtonText);
        // The kDefaultCancel bit makes Enter choose Cancel instead of OK.
        box.setDefaultButton((style & kDefaultCancel) ? QMessageBox::Cancel : QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(kOkButtonText);
    }
    // With the single OK button, any result other than OK is reported as cancel.
    return box.exec() == QMessageBox::Ok ? kAnswerOk : kAnswerCancel;
}

InputAnswer QtHost::inputBox(const QString& prompt, const QString& title, const QString& initial, bool masked) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    auto* edit = new QLineEdit(initial, &dialog);
    edit->setObjectName(QStringLiteral("inputText"));
    edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    edit->setMinimumWidth(360);
    // Selected, so typing replaces the initial text.
    edit->selectAll();
    auto* buttons = okCancelButtons(dialog);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->setFocus();
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Cancelling gives ok false and an empty string, whatever was typed.
    return {ok, ok ? edit->text() : QString()};
}

// Turns "description|pattern;pattern" into Qt's form: "Pictures (*.png)|*.png;*.jpg" becomes
// "Pictures (*.png *.jpg)". Text without a bar is returned as it is.
QString QtHost::toQtFilter(const QString& filter) {
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    // Qt shows the patterns in brackets after the description itself; a
    // description that already lists some would show them twice.
    static const QRegularExpression listedPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)$"));
    QString description = filter.left(bar);
    description.remove(listedPatterns);
    // Empty pieces between semicolons are dropped, so "A|*.x;;" gives "A (*.x)".
    const QStringList patterns = filter.mid(bar + 1).split(u';', Qt::SkipEmptyParts);
    return description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

FileAnswer QtHost::openFile(const QString& filter) {
    const QString path = QFileDialog::getOpenFileName(dialogParent(), QString(), QString(), toQtFilter(filter));
    // An empty path means the dialog was cancelled: a default answer.
    if (path.isEmpty())
        return {};
    return {true, QFileInfo(path).absoluteFilePath()};
}

FileAnswer QtHost::saveFile(const QString& filter, const QString& suggested) {
    const QString path = QFileDialog::getSaveFileName(dialogParent(), QString(), suggested, toQtFilter(filter));
    if (path.isEmpty())
        return {};
    return {true, QFileInfo(path).absoluteFilePath()};
}

FontAnswer QtHost::chooseFont(const QFont& current, uint32_t currentColour) {
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(kFontDialogCaption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* fonts = new QFontDialog(&dialog);
    fonts->setObjectName(QStringLiteral("fontChooser"));
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setWindowFlags(Qt::Widget);
    // The chooser lists installed faces only: a design face such as 宋体 is
    // offered as the face that stands in for it, and given back under its
    // own name when the operator leaves the face alone.
    const QFontInfo shown(current);
    const QString shownFamily = shown.family();
    QFont start(current);
    start.setFamily(shownFamily);
    // By the face's own style name: the chooser matches the name it derives
    // from the weight in Chinese ("粗体") against the face's "Bold" and would
    // fall back to the first style.
    start.setStyleName(shown.styleName());
    // pointSize is -1 for a font set in pixels; the resolved size is used then.
    start.setPointSize(current.pointSize() > 0 ? current.pointSize() : QFontInfo(current).pointSize());
    fonts->setCurrentFont(start);
    // The embedded chooser is a dialog of its own: Esc in it cancels the
    // whole dialog, as 取消 and the close button do.
    QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
    layout->addWidget(fonts);
    QColor colour = ColourFromValue(currentColour);
    auto* colourButton = new QPushButton(kColourButtonText, &dialog);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    // Captures colour by reference, so it always paints the latest choice; the text is white on
    // dark colours (lightness below 128) and black otherwise.
    auto paintButton = [&] {
        colourButton->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid gray; padding: 4px;"
                                                   " background: %1; color: %2; }")
                                        .arg(colour.name(), colour.lightness() < 128 ? "white" : "black"));
    };
    paintButton();
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&] {
        const QColor chosen = QColorDialog::getColor(colour, &dialog, kColourDialogCaption);
        if (chosen.isValid()) {
            colour = chosen;
            paintButton();
        }
    });
    layout->addWidget(colourButton);
    auto* buttons = okCancelButtons(dialog);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QFont font = fonts->currentFont();
    FontAnswer answer;
    answer.confirmed = true;
    answer.face = font.family() == shownFamily ? current.family() : font.family();
    // A chosen size in pixels only has no point size; the fractional one is rounded.
    answer.pointSize = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    answer.bold = font.bold();
    answer.italic = font.italic();
    answer.underline = font.underline();
    answer.strikeOut = font.strikeOut();
    answer.colour = ColourToValue(colour);
    return answer;
}

uint32_t QtHost::uptimeMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
    // Milliseconds since an unspecified start, cut to 32 bits, so the value wraps after about 49.7
    // days.
    return static_cast<uint32_t>(ms);
}

QDateTime QtHost::localTime() { return QDateTime::currentDateTime(); }

void QtHost::playWave(const QByteArray& wav) { wave_.play(wav); }

void QtHost::playMusicLoop(const QString& path) {
    // A missing file is silence; never start the media pipeline for it.
    if (!QFileInfo(path).isFile())
        return;
    music_.playLoop(path);
}

void QtHost::stopSound() {
    wave_.stop();
    music_.stop();
}

// With no output device, the check comes back empty. The wave plays only if it parses and the
// device accepts it, and a failure seen after the wait clears outputTook. Music plays on a
// separate player, made on first use, so the stage's music_ is left alone.
SoundCheck QtHost::testSound(const QByteArray& wav, const QString& musicPath, int musicMs) {
    SoundCheck check;
    if (!wave_.hasDevice())
        return check;
    check.deviceName = wave_.deviceName();
    if (const std::optional<WaveShape> wave = ParseWave(wav); wave && wave_.play(wav)) {
        check.outputTook = true;
        // The wait lasts as long as the wave, capped at 10 s: a 2.5 s wave waits 2.5 s, a 60 s one
        // waits 10 s.
        waitHandlingEvents(static_cast<int>(std::min<qint64>(10000, DurationMs(*wave))));
        if (wave_.failed())
            check.outputTook = false;
    }
    if (!musicPath.isEmpty() && QFileInfo(musicPath).isFile() && musicMs > 0) {
        if (!testMusic_)
            testMusic_ = std::make_unique<MusicPlayer>();
        testMusic_->playLoop(musicPath);
        waitHandlingEvents(musicMs);
        testMusic_->stop();
    }
    return check;
}

// The seed comes from the uptime clock, so runs started at different moments draw differently.
void QtHost::seedRandomFromTick() { random_.seedFromTick(uptimeMs()); }

int QtHost::randomInRange(int min, int max) { return random_.inRange(min, max); }

}  // namespace quillaro
