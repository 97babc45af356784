// Tests on real screens of the offscreen platform: a 1366 x 768 laptop
// ("LAPTOP", primary) and a 3840 x 2160 projector ("PROJ") to its right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "gui/app/Fonts.h"

int main(int argc, char** argv) {
    QTemporaryDir configDir;
    const QString screenConfig = configDir.path() + "/screens.json";
    QFile f(screenConfig);
    f.open(QIODevice::WriteOnly);
    f.write(R"({"screens":[
        {"name":"LAPTOP","x":0,"y":0,"width":1366,"height":768,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1},
        {"name":"PROJ","x":1366,"y":0,"width":3840,"height":2160,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenConfig).toLocal8Bit());
    QApplication app(argc, argv);
    quillaro::InstallFontSubstitutes();
    quillaro::InstallApplicationFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
