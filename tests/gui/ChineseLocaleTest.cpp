// The program speaks Chinese whatever the machine's locale. ctest runs
// this test once more with LANG=C and LC_ALL=C, as on a machine set up in
// English or not at all.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// QLocale() is the default the program sets and QLocale::system() what the platform reports; both
// must be Chinese, China.
TEST(ChineseLocale, DatesSizesAndQtsOwnDialogsAreInChinese) {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    for (const QLocale& locale : {QLocale(), QLocale::system()}) {
        EXPECT_EQ(locale.language(), QLocale::Chinese) << locale.name().toStdString();
        EXPECT_EQ(locale.territory(), QLocale::China) << locale.name().toStdString();
        // The fixed date must come out in year/month/day order with slashes, and the MMMd pattern
        // with the Chinese month form.
        EXPECT_EQ(locale.toString(QDate(2025, 12, 13), QLocale::ShortFormat), QStringLiteral("2025/12/13"));
        EXPECT_EQ(locale.toString(QDate(2025, 12, 13), QStringLiteral("MMMd")), QStringLiteral("12月13"));
    }

    // The list of the file dialog: a folder and a file of 3000 bytes, their
    // kinds, sizes and dates.
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("奖品图片")));
    QFile file(dir.filePath(QStringLiteral("抽奖记录.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'x'));
    file.close();
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(dir.path());
    // QFileSystemModel fills its rows in the background, so the count is polled until both entries
    // appear.
    QTRY_COMPARE(model.rowCount(root), 2);
    const QModelIndex folder = model.index(dir.filePath(QStringLiteral("奖品图片")));
    const QModelIndex csv = model.index(dir.filePath(QStringLiteral("抽奖记录.csv")));
    // Columns are name 0, size 1, kind 2, date modified 3.
    EXPECT_EQ(model.data(folder.siblingAtColumn(2)).toString(), QStringLiteral("文件夹"));
    EXPECT_EQ(model.data(csv.siblingAtColumn(1)).toString(), chinese.formattedDataSize(3000));
    EXPECT_EQ(model.data(csv.siblingAtColumn(3)).toString(),
              chinese.toString(model.lastModified(csv), QLocale::ShortFormat));
    // This guards the check above: the date must differ from the C locale's form, so both cannot
    // pass by being unlocalised.
    EXPECT_NE(model.data(csv.siblingAtColumn(3)).toString(),
              QLocale::c().toString(model.lastModified(csv), QLocale::ShortFormat));

    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The rest needs Qt's own Chinese translation; without the file the test is skipped rather
    // than failed.
    if (!QFileInfo::exists(translations + QStringLiteral("/qtbase_zh_CN.qm")))
        GTEST_SKIP() << "Qt's Chinese translation is not installed in " << translations.toStdString()
                     << " (Debian package qt6-translations-l10n)";
    QFileDialog dialog(nullptr, QString(), dir.path());
    // A non-native dialog is built from Qt widgets, so its button box can be found with findChild.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("修改日期"));
}
