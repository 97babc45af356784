// The real host's own dialogs under the offscreen platform: the font
// dialog's start and its ways out, the file dialog's filter, and Qt's
// standard texts in Chinese, and its sound check.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <functional>
#include <vector>

#include "support/ProgramStage.h"
#include "support/TempEventFolder.h"
#include "gui/host/QtHost.h"
#include "gui/host/WaveOutput.h"

using namespace quillaro;
using test::OnModal;

namespace {

QFontDialog* chooserIn(QWidget* dialog) { return dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser")); }

// The dialog's own 确定 or 取消, not the hidden ones of the embedded chooser.
QPushButton* outerButton(QWidget* dialog, QDialogButtonBox::StandardButton which) {
    auto* box = dialog->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    return box ? box->button(which) : nullptr;
}

// The chooser's edit that a label such as "大小(&S)" names.
QLineEdit* chooserEdit(QWidget* dialog, const QString& label) {
    for (QLabel* l : chooserIn(dialog)->findChildren<QLabel*>())
        if (l->text() == label)
            return qobject_cast<QLineEdit*>(l->buddy());
    return nullptr;
}

QFont songBold(int points) {
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(points);
    font.setBold(true);
    return font;
}

}  // namespace

// Esc anywhere in the dialog, its close button and 取消 all cancel the
// whole dialog; none leaves an empty frame whose 确定 would confirm a font
// nobody chose.
TEST(QtHostFontDialog, EscCloseAndCancelEachCancelTheWholeDialog) {
    struct Way {
        const char* name;
        std::function<void(QWidget*)> act;
    };
    const Way ways[] = {
        {"Esc in the chooser",
         [](QWidget* d) { QTest::keyClick(chooserIn(d)->findChild<QLineEdit*>(), Qt::Key_Escape); }},
        {"Esc on the colour button",
         [](QWidget* d) { QTest::keyClick(d->findChild<QPushButton*>(QStringLiteral("colourButton")), Qt::Key_Escape); }},
        {"close button", [](QWidget* d) { d->close(); }},
        {"取消", [](QWidget* d) { outerButton(d, QDialogButtonBox::Cancel)->click(); }},
    };
    QtHost host;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        bool leftOpen = false;
        FontAnswer answer;
        {
            OnModal modal([&](QWidget* dialog) {
                ASSERT_NE(chooserIn(dialog), nullptr);
                way.act(dialog);
                leftOpen = dialog->isVisible();
                if (leftOpen)
                    outerButton(dialog, QDialogButtonBox::Ok)->click();
            });
            answer = host.chooseFont(songBold(30), 0x0000FFFF);
            ASSERT_TRUE(modal.fired());
        }
        EXPECT_FALSE(leftOpen);
        EXPECT_FALSE(answer.confirmed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The dialog starts from the offered face, size, style and colour, so that
// changing one of them leaves the others as they were; a design face (宋体)
// comes back under its own name when the face is left alone.
TEST(QtHostFontDialog, StartsFromTheOfferedFontAndKeepsWhatIsLeftAlone) {
    QFont underlined(QStringLiteral("Noto Sans CJK SC"));
    underlined.setPointSize(20);
    underlined.setUnderline(true);
    underlined.setStrikeOut(true);
    struct Case {
        const char* name;
        QFont offered;
        uint32_t colour;
        QString size;  // typed into the size box; empty: left alone
        QString face;
        int points;
        bool bold;
        bool underline;
    };
    const Case cases[] = {
        {"nothing changed", songBold(30), 0x0000FFFF, QString(), QStringLiteral("宋体"), 30, true, false},
        {"size changed", songBold(30), 0x0000FFFF, QStringLiteral("48"), QStringLiteral("宋体"), 48, true, false},
        {"effects kept", underlined, 0x00332211, QString(), QStringLiteral("Noto Sans CJK SC"), 20, false, true},
    };
    QtHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFont shown;
        FontAnswer answer;
        {
            OnModal modal([&](QWidget* dialog) {
                shown = chooserIn(dialog)->currentFont();
                if (!c.size.isEmpty()) {
                    QLineEdit* size = chooserEdit(dialog, QStringLiteral("大小(&S)"));
                    ASSERT_NE(size, nullptr);
                    size->setText(c.size);
                }
                outerButton(dialog, QDialogButtonBox::Ok)->click();
            });
            answer = host.chooseFont(c.offered, c.colour);
            ASSERT_TRUE(modal.fired());
        }
        EXPECT_EQ(shown.family(), QFontInfo(c.offered).family());
        EXPECT_EQ(shown.pointSize(), c.offered.pointSize());
        EXPECT_EQ(shown.bold(), c.offered.bold());
        ASSERT_TRUE(answer.confirmed);
        EXPECT_EQ(answer.face, c.face);
        EXPECT_EQ(answer.pointSize, c.points);
        EXPECT_EQ(answer.bold, c.bold);
        EXPECT_FALSE(answer.italic);
        EXPECT_EQ(answer.underline, c.underline);
        EXPECT_EQ(answer.strikeOut, c.underline);
        EXPECT_EQ(answer.colour, c.colour);
    }
}

TEST(QtHostFileDialog, TheFilterShowsItsPatternsOnce) {
    struct Case {
        const char* filter;
        const char* shown;
    };
    const Case cases[] = {
        {"图形文件|*.jpg;*.jpeg;*.png", "图形文件 (*.jpg *.jpeg *.png)"},
        {"图形文件(*.jpg)|*.jpg", "图形文件 (*.jpg)"},
        {"音乐文件(*.mp3)|*.mp3", "音乐文件 (*.mp3)"},
        {"说明(推荐)|*.txt", "说明(推荐) (*.txt)"},
        {"*.jpg", "*.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtHost::toQtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.shown)) << c.filter;
}

// The picture filter as the operator meets it, in Chinese; a PNG typed in
// comes back as the chosen file.
TEST(QtHostFileDialog, ThePictureDialogReadsChineseAndGivesBackTheChosenFile) {
    test::TempEventFolder dir;
    dir.writeBytes(QStringLiteral("photo.png"), QByteArray("png"));
    QtHost host;
    QString title, filter, accept;
    FileAnswer answer;
    {
        OnModal modal([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            title = files->windowTitle();
            filter = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            QPushButton* open = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open);
            accept = open->text();
            files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(dir.path(QStringLiteral("photo.png")));
            open->click();
        });
        answer = host.openFile(QStringLiteral("图形文件|*.jpg;*.jpeg;*.png"));
        ASSERT_TRUE(modal.fired());
    }
    EXPECT_EQ(title, QStringLiteral("打开"));
    EXPECT_EQ(filter, QStringLiteral("图形文件 (*.jpg *.jpeg *.png)"));
    EXPECT_EQ(accept, QStringLiteral("打开(&O)"));
    ASSERT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.path, dir.path(QStringLiteral("photo.png")));
}

// Qt's own texts of the font and colour choosers and of message-box buttons.
TEST(QtHost, StandardDialogsReadChinese) {
    QtHost host;
    QStringList fontLabels, colourLabels;
    {
        OnModal modal([&](QWidget* dialog) {
            for (QLabel* l : chooserIn(dialog)->findChildren<QLabel*>())
                fontLabels << l->text();
            OnModal colours([&](QWidget* d) {
                for (QLabel* l : d->findChildren<QLabel*>())
                    colourLabels << l->text();
            });
            dialog->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
            EXPECT_TRUE(colours.fired());
        });
        host.chooseFont(songBold(12), 0);
        ASSERT_TRUE(modal.fired());
    }
    for (const char* text : {"字体(&F)", "字体风格(&Y)", "大小(&S)"})
        EXPECT_TRUE(fontLabels.contains(QString::fromUtf8(text))) << text << " in " << fontLabels.join(u' ').toStdString();
    for (const char* text : {"基本颜色(&B)", "自定义颜色(&C)"})
        EXPECT_TRUE(colourLabels.contains(QString::fromUtf8(text))) << text << " in " << colourLabels.join(u' ').toStdString();

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
}

// Enter presses the default button: OK, or Cancel for a question whose OK
// cannot be taken back lightly.
TEST(QtHost, EnterAnswersWithTheDefaultButton) {
    QtHost host;
    struct Case {
        int style;
        int answer;
    };
    const Case cases[] = {{kOkCancel, kAnswerOk}, {kOkCancel | kDefaultCancel, kAnswerCancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        QString defaultText;
        OnModal modal([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            defaultText = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(host.messageBox(QStringLiteral("确定要清空中奖结果吗？"), c.style, QString()), c.answer);
        EXPECT_EQ(defaultText, c.answer == kAnswerOk ? QStringLiteral("确定") : QStringLiteral("取消"));
    }
}

TEST(QtHostFileDialog, TheSaveDialogStartsFromTheSuggestedNameAndGivesBackTheChosenPath) {
    QtHost host;
    test::TempEventFolder dir;
    QString filter, suggested;
    FileAnswer answer;
    {
        OnModal modal([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
            filter = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            suggested = name->text();
            name->setText(dir.path(QStringLiteral("副本.csv")));
            files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->click();
        });
        answer = host.saveFile(QStringLiteral("CSV 文件|*.csv"), QStringLiteral("抽奖记录.csv"));
        ASSERT_TRUE(modal.fired());
    }
    EXPECT_EQ(filter, QStringLiteral("CSV 文件 (*.csv)"));
    EXPECT_EQ(suggested, QStringLiteral("抽奖记录.csv"));
    ASSERT_TRUE(answer.confirmed);
    EXPECT_EQ(answer.path, dir.path(QStringLiteral("副本.csv")));
}

// Without an audio output the sound check says so and has nothing to wait
// for; with one (a machine with sound) it names it. The device depends on
// the machine, so only what it implies is checked.
TEST(QtHost, SoundCheckNamesTheDeviceOrNone) {
    QtHost host;
    QFile chime(QStringLiteral(":/assets/win.wav"));
    ASSERT_TRUE(chime.open(QIODevice::ReadOnly));
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const SoundCheck check = host.testSound(chime.readAll(), QString(), 0);
    if (device.isNull()) {
        EXPECT_FALSE(check.outputTook);
        EXPECT_TRUE(check.deviceName.isEmpty());
    } else {
        EXPECT_EQ(check.deviceName, device.description());
    }
    // Not a WAV at all: nothing is played, whatever the device.
    EXPECT_FALSE(host.testSound(QByteArray("not a sound"), QString(), 0).outputTook);
}

namespace {

// A RIFF/WAVE file of the given chunks ("fmt " with tag, channels, rate,
// bits; "data" with its bytes), in the order given.
struct Chunk {
    QByteArray id;
    QByteArray body;
};
QByteArray Wave(const std::vector<Chunk>& chunks) {
    QByteArray riff = "WAVE";
    for (const Chunk& chunk : chunks) {
        riff += chunk.id;
        const quint32 size = static_cast<quint32>(chunk.body.size());
        riff += QByteArray(reinterpret_cast<const char*>(&size), 4);
        riff += chunk.body;
        if (size & 1)
            riff += '\0';
    }
    const quint32 size = static_cast<quint32>(riff.size());
    return "RIFF" + QByteArray(reinterpret_cast<const char*>(&size), 4) + riff;
}
QByteArray Format(quint16 tag, quint16 channels, quint32 rate, quint16 bits) {
    QByteArray body(16, '\0');
    memcpy(body.data(), &tag, 2);
    memcpy(body.data() + 2, &channels, 2);
    memcpy(body.data() + 4, &rate, 4);
    memcpy(body.data() + 14, &bits, 2);
    return body;
}

}  // namespace

// What both systems' outputs take from a wave: its 16-bit PCM samples and
// their layout; anything else plays nothing.
TEST(WaveShapeTest, TakesSixteenBitPcmAndRefusesTheRest) {
    const QByteArray second(2 * 2 * 8000, 'x');  // one second of 8 kHz stereo
    const std::optional<WaveShape> plain = ParseWave(Wave({{"fmt ", Format(1, 2, 8000, 16)}, {"data", second}}));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->sampleRate, 8000);
    EXPECT_EQ(plain->channels, 2);
    EXPECT_EQ(plain->samples, second);
    EXPECT_EQ(DurationMs(*plain), 1000);
    // A chunk of its own and an odd-sized one (padded) before the samples.
    const std::optional<WaveShape> padded = ParseWave(
        Wave({{"LIST", "abc"}, {"fmt ", Format(1, 1, 44100, 16)}, {"data", QByteArray(441 * 2, 'y')}}));
    ASSERT_TRUE(padded);
    EXPECT_EQ(DurationMs(*padded), 10);

    QByteArray cut = Wave({{"fmt ", Format(1, 1, 8000, 16)}, {"data", QByteArray(100, 'z')}});
    cut.chop(10);
    const struct {
        const char* what;
        QByteArray wav;
    } refused[] = {
        {"8-bit", Wave({{"fmt ", Format(1, 1, 8000, 8)}, {"data", "ab"}})},
        {"compressed", Wave({{"fmt ", Format(2, 1, 8000, 16)}, {"data", "ab"}})},
        {"no channels", Wave({{"fmt ", Format(1, 0, 8000, 16)}, {"data", "ab"}})},
        {"no rate", Wave({{"fmt ", Format(1, 1, 0, 16)}, {"data", "ab"}})},
        {"samples before their format", Wave({{"data", "ab"}, {"fmt ", Format(1, 1, 8000, 16)}})},
        {"no samples", Wave({{"fmt ", Format(1, 1, 8000, 16)}})},
        {"cut short", cut},
        {"not a wave", QByteArray("RIFF\x04\0\0\0AVI ", 12)},
        {"empty", QByteArray()},
    };
    for (const auto& wave : refused)
        EXPECT_FALSE(ParseWave(wave.wav)) << wave.what;
}
