#include "gui/app/ChineseLocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtCore/private/qlocale_p.h>

#include "core/text/Messages.h"

namespace quillaro {

namespace {

QLocale ChineseInChina() { return QLocale(QLocale::Chinese, QLocale::China); }

// The machine's locale as Qt's controls see it (QLocale::system()): Chinese
// in China, in Qt's own data for it. The file dialog writes its dates and
// sizes in the system locale, not in the default one.
class ChineseSystemLocale : public QSystemLocale {
public:
    QVariant query(QueryType, QVariant) const override { return {}; }
    QLocale fallbackLocale() const override { return ChineseInChina(); }
};

// The file dialog's words for kinds of files that Qt's Chinese translation
// leaves in English; consulted after it.
class FileKindTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        const struct {
            const char* source;
            const QString& text;
        } texts[] = {{"Folder", kFolderKind},       {"File Folder", kFolderKind}, {"Drive", kDriveKind},
                     {"File", kFileKind},           {"Shortcut", kShortcutKind},  {"Alias", kShortcutKind},
                     {"Unknown", kUnknownKind}};
        for (const auto& t : texts)
            if (qstrcmp(source, t.source) == 0)
                return t.text;
        return {};
    }
};

}  // namespace

void UseChineseLocale() {
    static ChineseSystemLocale system;
    QLocale::setDefault(ChineseInChina());
    QCoreApplication::installTranslator(new FileKindTexts(QCoreApplication::instance()));
    // Installed last, asked first.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

}  // namespace quillaro
