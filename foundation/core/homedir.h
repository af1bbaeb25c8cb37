#pragma once
// The program directory, which holds the message catalogue, the help pages
// and the borders: "ORVELDIR", else the working directory. Start-up sets it.

#include <QString>

extern QString g_homeDir;
