/*
 * Implements the scripted Host's dialogs, sound, random numbers and screens. Each dialog call
 * first appends its arguments to a record list, then pops the front of the matching answer queue.
 * When that queue is empty it returns a default-constructed answer, or for message boxes a button
 * chosen from the style. Random numbers come from the forced queue before the HostRandom rule
 * runs. Screen questions go to realScreens whenever it is set. Otherwise screenGeometry picks the
 * stage from screenList and usedScreen, and stageShrink and windowArea are derived from that
 * geometry, so a test sets those fields before asking.
 */
#include "support/ScriptedHost.h"

namespace quillaro {

// The caption is recorded with kDefaultCaption in place of an empty one. With no scripted answer,
// the low four bits of style pick the button set: only kYesNoCancel answers kAnswerYes, and every
// other style answers kAnswerOk.
int ScriptedHost::messageBox(const QString& text, int style, const QString& caption) {
    messages.append({text, style, caption.isEmpty() ? kDefaultCaption : caption});
    if (messageAnswers.empty())
        return (style & 0x0f) == kYesNoCancel ? kAnswerYes : kAnswerOk;
    const int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

InputAnswer ScriptedHost::inputBox(const QString& prompt, const QString& title, const QString& initial, bool masked) {
    inputs.append({prompt, title, initial, masked});
    if (inputAnswers.empty())
        return {};
    InputAnswer answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer;
}

FileAnswer ScriptedHost::openFile(const QString& filter) {
    fileFilters.append(filter);
    if (fileAnswers.empty())
        return {};
    FileAnswer answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

FileAnswer ScriptedHost::saveFile(const QString& filter, const QString& suggested) {
    saveFilters.append(filter);
    saveSuggestions.append(suggested);
    if (saveAnswers.empty())
        return {};
    FileAnswer answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

FontAnswer ScriptedHost::chooseFont(const QFont& current, uint32_t colour) {
    fontOffers.append({current, colour});
    if (fontAnswers.empty())
        return {};
    FontAnswer answer = fontAnswers.front();
    fontAnswers.pop_front();
    return answer;
}

void ScriptedHost::playWave(const QByteArray& wav) {
    ++wavesPlayed;
    lastWave = wav;
}

void ScriptedHost::playMusicLoop(const QString& path) { musicPlayed.append(path); }

SoundCheck ScriptedHost::testSound(const QByteArray& wav, const QString& musicPath, int musicMs) {
    soundTests.append({wav, musicPath, musicMs});
    // The callback runs after the call is recorded and before an answer is popped, so a callback
    // that pushes onto soundChecks decides this very call's answer.
    if (duringSoundTest)
        duringSoundTest();
    if (soundChecks.empty())
        return {};
    SoundCheck answer = soundChecks.front();
    soundChecks.pop_front();
    return answer;
}

void ScriptedHost::seedRandomFromTick() {
    ++randomSeedings;
    // Seeds from the scripted uptime, so a test that sets uptime before seeding fixes the sequence
    // that follows.
    random_.seedFromTick(uptime);
}

int ScriptedHost::randomInRange(int min, int max) {
    // Forced values are returned as they stand, without being checked against min and max.
    if (!randomValues.empty()) {
        const int value = randomValues.front();
        randomValues.pop_front();
        return value;
    }
    return random_.inRange(min, max);
}

QRect ScriptedHost::screenGeometry() {
    // Precedence: real screens first; then, with no list, one screen of size `screen` at the
    // origin; then the listed screen named usedScreen; then the first listed screen.
    if (realScreens)
        return realScreens->geometry();
    if (screenList.isEmpty())
        return QRect(QPoint(0, 0), screen);
    for (const Screen& s : screenList)
        if (s.name == usedScreen)
            return s.geometry;
    return screenList.first().geometry;
}

double ScriptedHost::stageShrink() {
    if (realScreens)
        return realScreens->shrink();
    // The last scaleStage call decides: false turns shrinking off, while no call at all leaves it
    // on.
    if (!stageScalings.isEmpty() && !stageScalings.last())
        return 1.0;
    const QRect stage = screenGeometry();
    // The shrink is pixel width over stage width: 1280 pixels on a geometry 1920 units wide gives
    // about 0.667, and a screen at least as wide as its geometry gives 1.
    for (const Screen& s : screenList)
        if (s.geometry == stage && s.pixels.width() < stage.width())
            return double(s.pixels.width()) / stage.width();
    return 1.0;
}

QRect ScriptedHost::windowArea() {
    if (realScreens)
        return realScreens->area();
    const QRect stage = screenGeometry();
    const double s = stageShrink();
    // Only the size shrinks and the top-left stays: a 1920x1080 stage at 0.5 gives 960x540 from
    // the same corner.
    return s < 1 ? QRect(stage.topLeft(), QSize(qRound(stage.width() * s), qRound(stage.height() * s))) : stage;
}

QList<ScreenInfo> ScriptedHost::screens() {
    if (realScreens)
        return realScreens->list();
    const QRect stage = screenGeometry();
    QList<ScreenInfo> list;
    // A screen is flagged current when its geometry equals the stage's. list.isEmpty() is true
    // only while the first entry is being appended.
    for (const Screen& s : screenList)
        list.append({s.name, s.pixels, s.geometry == stage, QString(), list.isEmpty()});  // the first is primary
    // With no list, a single screen named "screen" with the `screen` size is both current and
    // primary.
    if (list.isEmpty())
        list.append({QStringLiteral("screen"), screen, true, QString(), true});
    return list;
}

}  // namespace quillaro
