// Widget tests run under the offscreen platform on a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "gui/app/ChineseLocale.h"
#include "gui/app/Fonts.h"

int main(int argc, char** argv) {
    QTemporaryDir configDir;
    const QString screenConfig = configDir.path() + "/screen.json";
    QFile f(screenConfig);
    f.open(QIODevice::WriteOnly);
    f.write(R"({"screens":[{"name":"s","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenConfig).toLocal8Bit());
    QApplication app(argc, argv);
    // The fonts, the locale and the translations of the real program, so that what the
    // tests measure and read is what the operator sees.
    quillaro::InstallFontSubstitutes();
    quillaro::InstallApplicationFont();
    quillaro::UseChineseLocale();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
