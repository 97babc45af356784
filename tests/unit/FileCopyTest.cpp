// Copies of the operator's files replace the old file only when complete:
// whatever goes wrong, the previous file stays and nothing half-written or
// temporary is left beside it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <vector>
#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/store/FileCopy.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {

QByteArray pattern(int size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7);
    return bytes;
}

// What lies in the folder of target: only the names expected, no leftovers.
QStringList entries(const TempEventFolder& dir, const QString& folder = QString()) {
    return QDir(dir.path(folder)).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System,
                                            QDir::Name);
}

}  // namespace

TEST(CopyFileReplacing, ReplacesTheTargetWithTheWholeSource) {
    TempEventFolder dir;
    dir.writeBytes("old.jpg", pattern(100, 'a'));
    // Larger than one copy buffer, so the copy runs in several pieces.
    const QByteArray source = pattern(700 * 1024 + 13, 'n');
    dir.writeBytes("chosen/new.jpg", source);

    EXPECT_TRUE(CopyFileReplacing(dir.path("chosen/new.jpg"), dir.path("old.jpg")));
    EXPECT_EQ(dir.readBytes("old.jpg"), source);
    EXPECT_EQ(dir.readBytes("chosen/new.jpg"), source);
    EXPECT_EQ(entries(dir), (QStringList{"chosen", "old.jpg"}));

    // A target that does not exist yet is created.
    EXPECT_TRUE(CopyFileReplacing(dir.path("chosen/new.jpg"), dir.path("fresh.jpg")));
    EXPECT_EQ(dir.readBytes("fresh.jpg"), source);
}

TEST(CopyFileReplacing, FailuresKeepThePreviousFile) {
    struct Case {
        const char* what;
        QString source;
        QString target;
    };
    TempEventFolder dir;
    const QByteArray old = pattern(64, 'o');
    dir.writeBytes("target.jpg", old);
    QDir().mkdir(dir.path("folder.jpg"));
    dir.writeBytes("good.jpg", pattern(64, 'g'));
    // A plain file where the target's folder should be.
    dir.writeBytes("notafolder", "x");
    QStringList made{"folder.jpg", "good.jpg", "notafolder", "target.jpg"};

    std::vector<Case> cases = {
        {"missing source", dir.path("gone.jpg"), dir.path("target.jpg")},
        {"a folder as source", dir.path("folder.jpg"), dir.path("target.jpg")},
        {"target folder missing", dir.path("good.jpg"), dir.path("nowhere/target.jpg")},
        {"target folder is a file", dir.path("good.jpg"), dir.path("notafolder/target.jpg")},
    };
#ifndef _WIN32
    // Opening a pipe would wait for a writer for ever. (Windows has neither
    // pipes nor devices in a folder.)
    ASSERT_EQ(mkfifo(dir.path("pipe.jpg").toLocal8Bit().constData(), 0600), 0);
    made.insert(3, "pipe.jpg");
    cases.push_back({"a pipe as source", dir.path("pipe.jpg"), dir.path("target.jpg")});
    cases.push_back({"a device as source", QStringLiteral("/dev/zero"), dir.path("target.jpg")});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(CopyFileReplacing(c.source, c.target));
        EXPECT_EQ(dir.readBytes("target.jpg"), old);
    }
    EXPECT_EQ(entries(dir), made);
}

TEST(CopyFileReplacing, AFileCopiedOntoItselfStaysWhole) {
    TempEventFolder dir;
    const QByteArray content = pattern(5000, 's');
    dir.writeBytes("奖品图片/3.jpg", content);
    // The same file, named directly, through "..", and through a link
    // (Windows' links are shortcut files of their own: not there).
    QStringList sources{dir.path("奖品图片/3.jpg"), dir.path("奖品图片/../奖品图片/3.jpg")};
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(dir.path("奖品图片/3.jpg"), dir.path("link.jpg")));
    sources.append(dir.path("link.jpg"));
#endif
    for (const QString& source : sources) {
        SCOPED_TRACE(source.toStdString());
        EXPECT_TRUE(CopyFileReplacing(source, dir.path("奖品图片/3.jpg")));
        EXPECT_EQ(dir.readBytes("奖品图片/3.jpg"), content);
    }
    EXPECT_EQ(entries(dir, "奖品图片"), QStringList{"3.jpg"});
}

// The disk filling up in the middle of a copy: a file size limit makes the
// write fail after the first bytes (even for root, unlike a read-only
// folder). Run in a child so the limit stays there.
TEST(CopyFileReplacing, AWriteFailingHalfwayLeavesTheOldFileAndNoRemains) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit (setrlimit RLIMIT_FSIZE) to make a write fail halfway";
#else
    TempEventFolder dir;
    const QByteArray old = pattern(1000, 'o');
    dir.writeBytes("底图.jpg", old);
    dir.writeBytes("big.jpg", pattern(2 * 1024 * 1024, 'b'));

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool copied = CopyFileReplacing(dir.path("big.jpg"), dir.path("底图.jpg")).ok;
        _exit(copied ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the copy claimed success";
    EXPECT_EQ(dir.readBytes("底图.jpg"), old);
    EXPECT_EQ(entries(dir), (QStringList{"big.jpg", "底图.jpg"}));
#endif
}

TEST(ReadWholeFile, GivesTheWholeRegularFileWithinTheLimitElseNothing) {
    TempEventFolder dir;
    dir.writeBytes("small.jpg", pattern(300, 'p'));
    dir.writeBytes("empty.jpg", QByteArray());
    QDir().mkdir(dir.path("folder.jpg"));

    EXPECT_EQ(ReadWholeFile(dir.path("small.jpg"), 300), pattern(300, 'p'));
    EXPECT_TRUE(ReadWholeFile(dir.path("small.jpg"), 299).isEmpty());
    EXPECT_TRUE(ReadWholeFile(dir.path("empty.jpg"), 300).isEmpty());
    EXPECT_TRUE(ReadWholeFile(dir.path("missing.jpg"), 300).isEmpty());
    EXPECT_TRUE(ReadWholeFile(dir.path("folder.jpg"), 300).isEmpty());
#ifndef _WIN32
    // (Windows has neither pipes nor devices in a folder.)
    ASSERT_EQ(mkfifo(dir.path("pipe.jpg").toLocal8Bit().constData(), 0600), 0);
    EXPECT_TRUE(ReadWholeFile(dir.path("pipe.jpg"), 300).isEmpty());
    EXPECT_TRUE(ReadWholeFile(QStringLiteral("/dev/zero"), 300).isEmpty());
#endif
}
