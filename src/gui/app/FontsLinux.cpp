#include "gui/app/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

namespace quillaro {

void InstallFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("宋体"),
                               {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("Noto Sans CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("隶书"),
                               {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("Noto Sans CJK SC")});
}

void InstallApplicationFont() {
    // Dialogs are read from a few steps away on a stage: a clear Chinese face.
    QFont dialogFont(QStringLiteral("Noto Sans CJK SC"));
    dialogFont.setPointSize(11);
    QGuiApplication::setFont(dialogFont);
}

}  // namespace quillaro
