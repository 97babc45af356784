/*
 * Owns a QTemporaryDir and a ProgramFiles rooted in it, and both are destroyed with the object.
 * Helpers read and write files by name relative to the folder, with text going through ini::Encode
 * and ini::Decode. The config.a and jieguo.a shortcuts go through WriteSetting and ReadSetting on
 * the paths that ProgramFiles gives.
 */
#pragma once
// A fresh, empty event folder for one test, removed afterwards.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <stdexcept>
#include <QString>
#include <QTemporaryDir>

#include "core/store/ProgramFiles.h"
#include "core/store/SettingsStore.h"

namespace quillaro::test {

class TempEventFolder {
public:
    // dir_ is declared before files_, so the folder already exists and has its path when files_ is
    // built from it.
    TempEventFolder() : files_(dir_.path()) {}

    const ProgramFiles& files() const { return files_; }
    QString path(const QString& name) const { return dir_.path() + u'/' + name; }

    // Writes raw bytes (e.g. a hand-made config.a); text is stored in GBK.
    void writeBytes(const QString& name, const QByteArray& bytes) const {
        const QString full = path(name);
        // Parent folders of a name with subfolders are created first, and an existing file is
        // truncated.
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    void writeText(const QString& name, const QString& text) const { writeBytes(name, ini::Encode(text)); }

    QByteArray readBytes(const QString& name) const {
        QFile f(path(name));
        // A missing or unopenable file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString readText(const QString& name) const { return ini::Decode(readBytes(name)); }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

    // Shortcuts for config.a and jieguo.a.
    void setConfig(const QString& section, const QString& key, const QString& value) const {
        // Throws so that a test cannot go on against a config.a it believes was written.
        if (!WriteSetting(files_.settingsFile(), section, key, value))
            throw std::runtime_error("the test could not write config.a");
    }
    QString config(const QString& key, const QString& section = QStringLiteral("zbt")) const {
        return ReadSetting(files_.settingsFile(), section, key);
    }
    QString won(int slot) const {
        // Slot n's won count is key jN in section zjjg of jieguo.a, so won(3) reads j3.
        return ReadSetting(files_.resultsFile(), QStringLiteral("zjjg"), QStringLiteral("j%1").arg(slot));
    }

private:
    QTemporaryDir dir_;
    ProgramFiles files_;
};

}  // namespace quillaro::test
