/*
 * Registers substitute families for two font family names; Qt tries them in the listed order when
 * a requested family is not available.
 */
#include "app/Fonts.h"

#include <QFont>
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

}  // namespace quillaro
