// Taking the event folder before the main window: one copy per folder,
// what a killed run left is tidied, and files that cannot be used are named
// once and then left alone for the whole run.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <unistd.h>
#include <sys/stat.h>

#include "gui/app/OpenEventFolder.h"
#include "core/draw/DrawMessages.h"
#include "support/ProgramStage.h"
#include "support/ReadOnlyFolder.h"
#include "gui/widgets/TransparentLabel.h"

using namespace quillaro;
using quillaro::test::ProgramStage;
using quillaro::test::TempEventFolder;

namespace {
QStringList everything(const TempEventFolder& dir) {
    QStringList names;
    QDirIterator it(dir.path(""), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next().mid(dir.path("").size());
    names.sort();
    return names;
}
// Makes files unchangeable for this user while it lives: read-only for
// anyone but the administrator, immutable (chattr +i) for the administrator,
// who may write to any read-only file.
class WriteProtected {
public:
    explicit WriteProtected(QStringList paths) : paths_(std::move(paths)) {
        for (const QString& path : paths_)
            ok_ &= ::geteuid() == 0 ? QProcess::execute("chattr", {"+i", path}) == 0
                                    : QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
    }
    ~WriteProtected() {
        for (const QString& path : paths_)
            ::geteuid() == 0 ? void(QProcess::execute("chattr", {"-i", path}))
                             : void(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }
    bool ok() const { return ok_; }

private:
    QStringList paths_;
    bool ok_ = true;
};

}  // namespace

TEST(OpenEventFolder, ASecondCopyInTheSameFolderSaysSoAndTouchesNothing) {
    TempEventFolder dir;
    dir.writeBytes("jieguo.a.Ab12Cd", "[zjjg]\r\nj1=3\r\n");
    ScriptedHost firstHost;
    FolderLock firstLock(dir.path(""));
    ASSERT_TRUE(OpenEventFolder(firstHost, dir.files(), firstLock));
    EXPECT_TRUE(firstHost.messages.empty());
    EXPECT_FALSE(dir.exists("jieguo.a.Ab12Cd"));  // a killed run's leftover

    dir.writeBytes("config.a.Zz99Yy", "");  // as if the first copy were saving now
    const QStringList before = everything(dir);
    ScriptedHost secondHost;
    FolderLock secondLock(dir.path(""));
    EXPECT_FALSE(OpenEventFolder(secondHost, dir.files(), secondLock));
    ASSERT_EQ(secondHost.messages.size(), 1u);
    EXPECT_EQ(secondHost.messages[0].text, QStringLiteral("此文件夹中的Quillaro已在运行。"));
    EXPECT_EQ(secondHost.messages[0].caption, QStringLiteral("Quillaro信息提示"));
    EXPECT_EQ(everything(dir), before);
}

TEST(OpenEventFolder, UnusableFilesAreNamedOnceAndNeverWrittenOver) {
    ProgramStage p({.started = false});
    const TempEventFolder& dir = p.dir;
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.path("config.a")).constData(), 0644), 0);
    const QByteArray results = "[zjjg]\r\nj1=" + QByteArray(2 * 1024 * 1024, '1') + "\r\n";
    dir.writeBytes("jieguo.a", results);
    FolderLock lock(dir.path(""));
    ASSERT_TRUE(OpenEventFolder(p.host, dir.files(), lock));
    ASSERT_EQ(p.host.messages.size(), 1u);
    const QString text = p.host.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("config.a：它不是普通文件"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("jieguo.a：文件太大"))) << qPrintable(text);

    // The window comes up with the defaults, says nothing more, and the
    // start-up write of the size preset does not replace the pipe.
    p.start();
    EXPECT_EQ(p.host.messages.size(), 1u);
    EXPECT_EQ(p.controls().mainTitle->text(), QStringLiteral("某某大卖场购物有奖活动"));
    struct stat info {};
    ASSERT_EQ(lstat(QFile::encodeName(dir.path("config.a")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(dir.readBytes("jieguo.a"), results);
}

TEST(OpenEventFolder, WriteProtectedFilesAreNamedAndLeftAsTheyAre) {
    ProgramStage p({.started = false});
    const TempEventFolder& dir = p.dir;
    const QByteArray settings = ini::Encode(QStringLiteral("[zbt]\r\n主标题=只读的活动\r\n一=3\r\n"));
    const QByteArray results = "[zjjg]\r\nj1=2\r\n";
    dir.writeBytes("config.a", settings);
    dir.writeBytes("jieguo.a", results);
    const WriteProtected guard({dir.path("config.a"), dir.path("jieguo.a")});
    if (!guard.ok())
        GTEST_SKIP() << "this file system cannot make a file immutable (chattr +i)";

    FolderLock lock(dir.path(""));
    ASSERT_TRUE(OpenEventFolder(p.host, dir.files(), lock));
    ASSERT_EQ(p.host.messages.size(), 1u);
    const QString text = p.host.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("config.a：文件夹或文件不可写"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("jieguo.a：文件夹或文件不可写"))) << qPrintable(text);

    // The defaults, and neither file written over by the start-up.
    p.start();
    EXPECT_EQ(p.controls().mainTitle->text(), QStringLiteral("某某大卖场购物有奖活动"));
    EXPECT_EQ(dir.readBytes("config.a"), settings);
    EXPECT_EQ(dir.readBytes("jieguo.a"), results);
}

// A folder nothing can be written to (a read-only mount of the event) is no
// reason to drop its files: settings and won counts are read as usual, no
// start-up message, and every landing says that it could not be saved.
TEST(OpenEventFolder, AReadOnlyFolderIsReadAndEachLandingSaysItIsNotSaved) {
    ProgramStage p({.started = false});
    const TempEventFolder& dir = p.dir;
    // Slot 1's fifty units are all won already: only slot 2 is left, but
    // only for a run that has read jieguo.a.
    const QByteArray settings = ini::Encode(QStringLiteral("[zbt]\r\n主标题=只读的活动\r\n一=50\r\n二=1\r\n"));
    const QByteArray results = "[zjjg]\r\nj1=50\r\n";
    dir.writeBytes("config.a", settings);
    dir.writeBytes("jieguo.a", results);
    const test::ReadOnlyFolder readOnly(dir.path(""));
    if (!readOnly.ok())
        GTEST_SKIP() << readOnly.skipReason();

    FolderLock lock(dir.path(""));
    ASSERT_TRUE(OpenEventFolder(p.host, dir.files(), lock));
    for (const auto& message : p.host.messages)
        ADD_FAILURE() << "start-up message: " << qPrintable(message.text);
    p.start();
    EXPECT_EQ(p.controls().mainTitle->text(), QStringLiteral("只读的活动"));
    p.host.messages.clear();
    for (int landing = 1; landing <= 2; ++landing) {
        SCOPED_TRACE(landing);
        p.pressStart();
        p.tick();
        p.pressStop();
        p.tick();
        EXPECT_EQ(p.draw().HighlightSlot, 2);
        ASSERT_EQ(p.host.messages.size(), qsizetype(landing));
        EXPECT_TRUE(p.host.messages.back().text.startsWith(kWinNotSavedMessage)) << qPrintable(p.host.messages.back().text);
    }
    EXPECT_EQ(dir.readBytes("config.a"), settings);
    EXPECT_EQ(dir.readBytes("jieguo.a"), results);
}

// A folder that cannot be opened cannot be locked: the run ends at once
// rather than risk a second copy beside it.
TEST(OpenEventFolder, AFolderThatCannotBeOpenedIsToldAndNotUsed) {
    TempEventFolder parent;
    const ProgramFiles files(parent.path(QStringLiteral("已删除的活动")));
    ScriptedHost host;
    FolderLock lock(files.dir());
    EXPECT_FALSE(OpenEventFolder(host, files, lock));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, kEventFolderUnusableMessage.arg(kFolderUnopenableProblem.arg(files.dir())));
    EXPECT_FALSE(QFileInfo::exists(files.dir()));
}
