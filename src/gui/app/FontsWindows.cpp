#include "gui/app/Fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QStringList>

namespace quillaro {

void InstallFontSubstitutes() {
    // Windows names the faces in English as well as in Chinese; either finds
    // them whatever the system's language.
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("SimSun"), QStringLiteral("NSimSun")});
    QFont::insertSubstitutions(QStringLiteral("隶书"), {QStringLiteral("LiSu"), QStringLiteral("STLiti")});
}

void InstallApplicationFont() {
    // Dialogs are read from a few steps away on a stage: a clear Chinese face.
    QFont dialogFont;
    dialogFont.setFamilies({QStringLiteral("SimHei"), QStringLiteral("Microsoft YaHei")});
    dialogFont.setPointSize(11);
    QGuiApplication::setFont(dialogFont);
}

}  // namespace quillaro
