/*
 * Defines the program directory string, empty until start-up assigns it.
 */
#include "foundation/core/homedir.h"

QString g_homeDir;
