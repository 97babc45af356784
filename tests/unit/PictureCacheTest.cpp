// Decoded pictures are kept per file: a file replaced in any way is decoded
// again, a file only touched is not, and what is kept stays bounded.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QImage>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/TempEventFolder.h"
#include "core/picture/Picture.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {
void saveSolid(const QString& path, QColor colour, QSize size = {40, 30}, const char* format = "BMP") {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, format));
}
QColor centre(const Picture& picture) {
    return picture.image.pixelColor(picture.image.width() / 2, picture.image.height() / 2);
}
}  // namespace

TEST(PictureCache, AReplacedFileIsDecodedAgainHoweverItWasReplaced) {
    struct Case {
        const char* name;
        void (*replace)(const TempEventFolder& dir, const QString& path);
    };
    const Case cases[] = {
        {"rewritten in place, same size and time",
         [](const TempEventFolder&, const QString& path) {
             const QDateTime time = QFileInfo(path).lastModified();
             saveSolid(path, Qt::blue);
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
         }},
        {"moved over it, same size and time",
         [](const TempEventFolder& dir, const QString& path) {
             const QString other = dir.path("other.bmp");
             saveSolid(other, Qt::blue);
             QFile file(other);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QFileInfo(path).lastModified(), QFileDevice::FileModificationTime));
             file.close();
#ifdef _WIN32
             // (Windows' rename does not replace a file; its move does.)
             ASSERT_TRUE(MoveFileExW(reinterpret_cast<const wchar_t*>(other.utf16()),
                                     reinterpret_cast<const wchar_t*>(path.utf16()), MOVEFILE_REPLACE_EXISTING));
#else
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
#endif
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempEventFolder dir;
        const QString path = dir.path("1.bmp");
        saveSolid(path, Qt::red);
        ASSERT_EQ(centre(Picture::fromFile(path)), QColor(Qt::red));
        c.replace(dir, path);
        EXPECT_EQ(centre(Picture::fromFile(path)), QColor(Qt::blue));
    }
}

TEST(PictureCache, ATouchedFileIsNotDecodedAgain) {
    TempEventFolder dir;
    const QString path = dir.path("1.bmp");
    saveSolid(path, Qt::red);
    const qint64 decoded = Picture::fromFile(path).image.cacheKey();
    for (int i = 1; i <= 3; ++i) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(i), QFileDevice::FileModificationTime));
        file.close();
        EXPECT_EQ(Picture::fromFile(path).image.cacheKey(), decoded);
    }
}

TEST(PictureCache, KeepsNoMoreThanItsBound) {
    TempEventFolder dir;
    // Each decodes to 1600 x 1600 x 4 bytes, about 10 MB: thirty are more
    // than the bound holds.
    for (int n = 0; n < 30; ++n) {
        const QString path = dir.path(QStringLiteral("%1.jpg").arg(n));
        saveSolid(path, QColor::fromHsv(n * 12, 200, 200), {1600, 1600}, "JPG");
        const Picture picture = Picture::fromFile(path);
        ASSERT_FALSE(picture.image.isNull());
        EXPECT_LE(Picture::cachedBytes(), Picture::kCacheBytes) << "after " << n + 1;
    }
    EXPECT_GT(Picture::cachedBytes(), Picture::kCacheBytes / 2);
}
