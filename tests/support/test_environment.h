#pragma once
// Every test process runs headless with HOME and ORVELDIR in fresh temporary
// folders, so no test reads or writes the developer's own settings.

#include <QString>

namespace testenv {

// Call before the application object exists.
void prepare();
QString homeDir();
QString programDir();
// Path of a file under the source tree's tests/ folder.
QString sourcePath(const QString& relative);
// The build tree, where module/orvel.rc, help/ and Border/ are built.
QString buildDir();

} // namespace testenv
