#pragma once
// What the fuzz targets share: Qt's offscreen platform and silence, and a
// folder of their own for the files the program reads by name.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace fuzz {

// Before the application object: the offscreen platform and no warning
// output (the readers' warnings would slow every run); the fallback
// UiServices sends its message boxes there too.
inline void Quiet()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// The application object of the whole run (QGuiApplication or QApplication),
// quiet, made from arguments of its own: Qt would take libFuzzer's flags.
template <typename Application>
void StartQt()
{
    Quiet();
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static Application application(argc, argv);
}

// A folder that lives as long as the process, in memory where there is a
// file system there: files are written and read on every run.
inline QString Folder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/orvel-fuzz-XXXXXX")
                                                                        : QDir::tempPath() + QStringLiteral("/orvel-fuzz-XXXXXX"));
    return dir.path();
}

// The bytes of the file; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes to name in the folder and gives its path.
inline QString WriteFile(const QString& name, const QByteArray& bytes)
{
    const QString path = Folder() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

} // namespace fuzz
