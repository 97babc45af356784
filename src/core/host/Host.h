#pragma once
// Everything the program asks of the operator or the machine goes through
// this one interface: dialogs, sound, screen size, clock and the host's
// random numbers. QtHost implements it for real; ScriptedHost answers from
// a script in tests.
#include <QByteArray>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

namespace quillaro {

// Message box styles and answers.
enum MessageStyle : int {
    kOkOnly = 0,
    kOkCancel = 1,
    // "是", "否" and "取消"; Escape is 取消.
    kYesNoCancel = 3,
    kInformation = 0x40,
    // With kOkCancel: Cancel is the default button, for questions whose OK
    // cannot be taken back lightly.
    kDefaultCancel = 0x100,
};
enum MessageAnswer : int { kAnswerOk = 0, kAnswerCancel = 1, kAnswerYes = 2, kAnswerNo = 3 };

inline const QString kDefaultCaption = QStringLiteral("信息：");

struct InputAnswer {
    bool confirmed = false;
    QString text;
};

struct FileAnswer {
    bool confirmed = false;
    QString path;
};

struct FontAnswer {
    bool confirmed = false;
    QString face;
    int pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint32_t colour = 0;  // 0x00BBGGRR
};

// A connected screen: its name and its size in its own pixels.
struct ScreenInfo {
    QString name;
    QSize pixels;
    bool stage = false;  // the stage is on it
    QString model;       // the maker's model name, when the screen tells it
    bool primary = false;
};

// What a sound check found: whether an audio output device took the sound,
// and the device's name (empty when there is none).
struct SoundCheck {
    bool outputTook = false;
    QString deviceName;
};

class Host {
public:
    virtual ~Host() = default;

    // Returns kAnswerOk or kAnswerCancel (kYesNoCancel: kAnswerYes, kAnswerNo
    // or kAnswerCancel). An empty caption shows "信息：".
    virtual int messageBox(const QString& text, int style = kOkOnly, const QString& caption = QString()) = 0;
    // The initial text starts fully selected; masked hides what is typed.
    virtual InputAnswer inputBox(const QString& prompt, const QString& title, const QString& initial,
                                 bool masked) = 0;
    // filter is "description|patterns", e.g. "图形文件|*.jpg;*.png".
    virtual FileAnswer openFile(const QString& filter) = 0;
    // Where to save a new file: filter as for openFile, suggested the name
    // the dialog starts with.
    virtual FileAnswer saveFile(const QString& filter, const QString& suggested) = 0;
    // Face, size, four flags and colour in one confirmation. The dialog
    // starts from current and colour (0x00BBGGRR), so that what the
    // operator leaves alone stays as it was.
    virtual FontAnswer chooseFont(const QFont& current, uint32_t colour) = 0;

    // The screens. The stage is laid out in stage units, the pixels of a
    // 1920 x 1080 screen; with stage scaling on, each screen shows them at
    // s = min(width / 1920, height / 1080) of its own pixels, so the same
    // layout fills every screen alike. Off, a unit is a pixel everywhere.
    //
    // The screen the stage is on, in stage units: its place among the
    // screens and its size (the full-screen preset fills it).
    virtual QRect screenGeometry() = 0;
    QSize screenSize() { return screenGeometry().size(); }
    // Every connected screen, the stage's own marked.
    virtual QList<ScreenInfo> screens() = 0;
    // Puts the stage on the screen of that name from now on; the primary
    // screen when none of that name is connected.
    virtual void useScreen(const QString& name) = 0;
    virtual void scaleStage(bool on) = 0;
    // Below 1 when the stage's screen is smaller than 1920 x 1080 and the
    // stage is scaled: the stage is then drawn shrunk by this much, through
    // a view (the toolkit's own scaling never draws less than a pixel a
    // unit). 1 otherwise.
    virtual double stageShrink() = 0;
    // The stage's screen in the units of the windows opened on it
    // (dialogs, message boxes): screenGeometry() unless the stage is shrunk.
    virtual QRect windowArea() = 0;
    // Milliseconds since the machine started, as a wrapping 32-bit count.
    virtual uint32_t uptimeMs() = 0;
    // The local date and time of day.
    virtual QDateTime localTime() = 0;

    // A WAV file's bytes, played once.
    virtual void playWave(const QByteArray& wav) = 0;
    // A music file, repeated endlessly until stopSound().
    virtual void playMusicLoop(const QString& path) = 0;
    virtual void stopSound() = 0;
    // The operator's sound check: plays the WAV once and then, when
    // musicPath is not empty, musicMs of that music file on a player of its
    // own (the draw's music is left alone), waiting while window events go
    // on; returns what the default output device did with them.
    virtual SoundCheck testSound(const QByteArray& wav, const QString& musicPath, int musicMs) = 0;
    // The default audio output device's name; empty when the machine has none.
    virtual QString audioOutputName() = 0;

    // The host's random numbers.
    virtual void seedRandomFromTick() = 0;
    virtual int randomInRange(int min, int max) = 0;
};

}  // namespace quillaro
