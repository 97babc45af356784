// Which folder holds an event's files: the argument, the program's own
// folder, or the per-user folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "core/store/EventFolder.h"
#include "core/store/SafeFile.h"

namespace quillaro {
namespace {

struct Folders {
    QTemporaryDir root;
    QString exe() const { return root.path() + QStringLiteral("/程序"); }
    QString user() const { return root.path() + QStringLiteral("/用户数据"); }
    Folders() { QDir().mkpath(exe()); }
};

auto writableIf(bool answer) {
    return [answer](const QString&) { return answer; };
}

TEST(EventFolder, ChosenByArgumentThenProgramFolderThenUserFolder) {
    Folders f;
    const QString spring = f.root.path() + QStringLiteral("/春季抽奖");
    QDir().mkpath(spring);
    for (const QString& name : {QStringLiteral("config.a"), QStringLiteral("jieguo.a"), QStringLiteral("抽奖记录.csv")}) {
        QFile file(spring + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString party = f.root.path() + QStringLiteral("/年会/第一场");

    struct Case {
        const char* what;
        QStringList arguments;
        bool programFolderWritable;
        QString expected;
    };
    const Case cases[] = {
        {"an existing folder", {spring}, true, spring},
        {"its config.a opens its folder", {spring + QStringLiteral("/config.a")}, false, spring},
        {"its jieguo.a opens its folder", {spring + QStringLiteral("/jieguo.a")}, false, spring},
        {"its journal opens its folder", {spring + QStringLiteral("/抽奖记录.csv")}, false, spring},
        {"a missing folder is made, even in a read-only program", {party}, false, party},
        {"no argument, writable program folder", {}, true, f.exe()},
        {"no argument, read-only program folder", {}, false, f.user() + QStringLiteral("/默认活动")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EventFolderChoice choice = ChooseEventFolder(c.arguments, f.exe(), f.user(), writableIf(c.programFolderWritable));
        EXPECT_TRUE(choice.problem.isEmpty()) << choice.problem.toStdString();
        EXPECT_EQ(choice.dir, c.expected);
        EXPECT_TRUE(QFileInfo(choice.dir).isDir());
    }
}

// Only the event's own files name a folder: any other file is refused, and
// the choice makes nothing (the program then ends).
TEST(EventFolder, AnyOtherFileIsRefused) {
    Folders f;
    const QString folder = f.root.path() + QStringLiteral("/资料");
    QDir().mkpath(folder);
    const char16_t* names[] = {
        u"notes.txt",
        u"Config.A",         // the names are exact: a file system tells the cases apart
        u"config.a.Ab12Cd",  // a temporary file a killed save left
        u"jieguo.a.bak",
        u"抽奖记录.csv.xlsx",
    };
    for (const char16_t* name : names) {
        const QString path = folder + u'/' + QString::fromUtf16(name);
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        const EventFolderChoice choice = ChooseEventFolder({path}, f.exe(), f.user(), writableIf(true));
        EXPECT_TRUE(choice.dir.isEmpty()) << choice.dir.toStdString();
        EXPECT_EQ(choice.problem.toStdString(),
                  (path + QStringLiteral(" 不是活动文件（config.a、jieguo.a 或 抽奖记录.csv）")).toStdString());
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}

TEST(EventFolder, ARelativeArgumentIsTakenFromTheWorkingDirectory) {
    Folders f;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(f.root.path()));
    const EventFolderChoice choice = ChooseEventFolder({QStringLiteral("店庆")}, f.exe(), f.user(), writableIf(true));
    QDir::setCurrent(before);
    EXPECT_EQ(choice.dir, QDir(f.root.path()).canonicalPath() + QStringLiteral("/店庆"));
}

TEST(EventFolder, AFolderThatCannotBeMadeIsTold) {
    Folders f;
    // A plain file stands where the folder (or one of its parents) should be.
    const QString blocker = f.root.path() + QStringLiteral("/文件");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EventFolderChoice choice = ChooseEventFolder({blocker + QStringLiteral("/活动")}, f.exe(), f.user(), writableIf(true));
    EXPECT_TRUE(choice.dir.isEmpty());
    EXPECT_TRUE(choice.problem.contains(blocker + QStringLiteral("/活动"))) << choice.problem.toStdString();

    choice = ChooseEventFolder({}, f.exe(), blocker, writableIf(false));
    EXPECT_TRUE(choice.dir.isEmpty());
    EXPECT_FALSE(choice.problem.isEmpty());
}

TEST(EventFolder, FilesAreNeverKeptInTheSystemsFolders) {
    Folders f;
    EXPECT_TRUE(MayKeepFilesIn(f.exe()));
#ifndef _WIN32
    // (Linux's system folders; under wine /usr is the host's, on drive Z:.)
    EXPECT_FALSE(MayKeepFilesIn(QStringLiteral("/usr/bin")));
    EXPECT_FALSE(MayKeepFilesIn(QStringLiteral("/usr/local/bin/../bin")));
#else
    // Program Files, where the installer puts the program, whoever may
    // write there (under wine everyone may), named in any case and with
    // either separator; a folder beside it whose name only begins the same
    // is not it.
    const QString programFiles = f.root.path() + QStringLiteral("/Program Files");
    ASSERT_TRUE(QDir().mkpath(programFiles + QStringLiteral("/Quillaro")));
    ASSERT_TRUE(QDir().mkpath(programFiles + QStringLiteral(" Extra")));
    const QByteArray kept = qgetenv("ProgramFiles");
    qputenv("ProgramFiles", QDir::toNativeSeparators(programFiles).toLocal8Bit());
    EXPECT_FALSE(MayKeepFilesIn(programFiles));
    EXPECT_FALSE(MayKeepFilesIn(programFiles + QStringLiteral("/Quillaro")));
    EXPECT_FALSE(MayKeepFilesIn(QDir::toNativeSeparators(programFiles.toUpper() + QStringLiteral("/Quillaro"))));
    EXPECT_TRUE(MayKeepFilesIn(programFiles + QStringLiteral(" Extra")));
    qputenv("ProgramFiles", kept);
#endif
    EXPECT_FALSE(MayKeepFilesIn(f.root.path() + QStringLiteral("/没有这个文件夹")));
#ifndef _WIN32
    if (::geteuid() != 0) {
        // The administrator may write anywhere; for everyone else a
        // read-only folder is not the place.
        ASSERT_TRUE(QFile::setPermissions(f.exe(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_FALSE(MayKeepFilesIn(f.exe()));
        QFile::setPermissions(f.exe(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
#endif
}

// Whether a folder or file may be written (on Windows found by making a
// file in the folder): the answer leaves nothing behind, and a read-only
// file (Windows: its read-only attribute) may not be written.
TEST(EventFolder, MayWriteLeavesNothingAndRefusesAReadOnlyFile) {
    Folders f;
    EXPECT_TRUE(MayWrite(f.exe()));
    EXPECT_EQ(QDir(f.exe()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList());
    const QString file = f.exe() + QStringLiteral("/config.a");
    QFile made(file);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    EXPECT_TRUE(MayWrite(file));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
#ifdef _WIN32
    EXPECT_FALSE(MayWrite(file));
#else
    if (::geteuid() != 0) {  // root may write whatever the permissions say
        EXPECT_FALSE(MayWrite(file));
    }
#endif
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(MayWrite(f.root.path() + QStringLiteral("/没有这个文件夹")));
}

}  // namespace
}  // namespace quillaro
