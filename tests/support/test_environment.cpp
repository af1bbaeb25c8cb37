/*
 * Gives each test process its own temporary home and program folder, held by file-scope
 * QTemporaryDir objects so both folders last until the process exits.
 */
#include "test_environment.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> g_home;
std::unique_ptr<QTemporaryDir> g_program;
} // namespace

namespace testenv {

void prepare()
{
    // A platform already chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QTemporaryDir fills in the XXXXXX with unique characters.
    g_home = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orvel-home-XXXXXX");
    g_program = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/orvel-dir-XXXXXX");
    qputenv("HOME", g_home->path().toLocal8Bit());
    qputenv("ORVELDIR", g_program->path().toLocal8Bit());
    // Dropped so values from the calling shell do not reach the tests.
    qunsetenv("ORVEL_FONT");
    qunsetenv("LANG");
}

// Both return an empty string until prepare() has run.
QString homeDir() { return g_home ? g_home->path() : QString(); }
QString programDir() { return g_program ? g_program->path() : QString(); }
QString sourcePath(const QString& relative) { return QStringLiteral(ORVEL_SOURCE_DIR "/tests/") + relative; }
QString buildDir() { return QStringLiteral(ORVEL_BUILD_DIR); }

} // namespace testenv
