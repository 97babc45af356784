#include "gui/appearance/TitleFonts.h"

#include <QFontInfo>
#include <cmath>

#include "gui/stage/AppContext.h"
#include "gui/stage/MainWindow.h"
#include "gui/stage/SaveNotice.h"
#include "gui/appearance/Titles.h"
#include "gui/stage/ContextMenu.h"
#include "core/store/SettingsStore.h"
#include "core/text/ColourValue.h"
#include "core/text/TextNumber.h"
#include "gui/stage/StageLayout.h"
#include "gui/widgets/TransparentLabel.h"

namespace quillaro {

namespace {

// The size start-up reads back; whole points as the dialog gives them.
int pointSize(const QFont& font) {
    const int points = font.pointSize();
    return points > 0 ? points : QFontInfo(font).pointSize();
}

// The title's font from section yanse, only when its colour key is present.
void restoreTitleFont(const SettingsFile& settings, const TitleRole& role) {
    const QString colour = settings.read(role.fontKeys.colour);
    if (colour.isEmpty())
        return;
    TransparentLabel* label = role.label;
    QFont font = label->font();
    const QString face = settings.read(role.fontKeys.face);
    font.setFamily(face.isEmpty() ? QFont().family() : face);
    label->setFont(font);
    SetPointSize(label, TextToInt(settings.read(role.fontKeys.size)));
    label->setTextColour(ColourFromValue(static_cast<uint32_t>(TextToInt(colour))));
}

}  // namespace

void RestoreTitleFonts(MainWindow& window, const SettingsFile& settings) {
    restoreTitleFont(settings, MainTitleRole(window));
    restoreTitleFont(settings, SubtitleRole(window));
}

TitleFonts::TitleFonts(MainWindow& window) : QObject(&window), window_(window) {
    connect(window.menu().action(MenuItem::MainTitleFont), &QAction::triggered, this,
            [this] { choose(MainTitleRole(window_)); });
    connect(window.menu().action(MenuItem::SubtitleFont), &QAction::triggered, this,
            [this] { choose(SubtitleRole(window_)); });
}

void TitleFonts::choose(const TitleRole& role) {
    AppContext& ctx = window_.context();
    TransparentLabel* label = role.label;

    // The dialog starts from the title's own face, size, style and colour;
    // what it confirms is taken whole into a fresh record.
    QFont record(QStringLiteral("宋体"));
    record.setPointSize(9);
    const FontAnswer answer = ctx.host.chooseFont(label->font(), ColourToValue(label->textColour()));
    if (answer.confirmed) {
        record.setBold(answer.bold);
        record.setItalic(answer.italic);
        record.setUnderline(answer.underline);
        record.setStrikeOut(answer.strikeOut);
        // Start-up accepts sizes up to 1000 points; the same bound here.
        if (answer.pointSize > 0)
            record.setPointSize(qMin(answer.pointSize, 1000));
        record.setFamily(answer.face);
        label->setFont(record);
        label->setTextColour(ColourFromValue(answer.colour));
    }

    const int points = pointSize(label->font());
    SettingsFile settings(ctx.files.settingsFile());
    settings.set(role.fontKeys.face, label->font().family());
    settings.set(role.fontKeys.size, QString::number(points));
    settings.set(role.fontKeys.colour, QString::number(ColourToValue(label->textColour())));
    TellIfNotSaved(ctx, settings.save(), kSettingsNotSavedMessage);
    label->resize(label->width(), static_cast<int>(std::floor(1.8 * points)));
}

}  // namespace quillaro
