#pragma once
// Against the layers: the shell lies above navigation, in either form of include.
#include <shell/MDIfrmMenu.h>
#include "shell/MDIfrmMenu.h"
#include <navigation/../shell/MDIfrmMenu.h>

// Within them: below, beside, and headers that are not the program's.
#include <series/serie.h>
#include "ephemeris/etats.h"
#include <navigation/cap.h>
#include "cap.h"
#include <vector>
#include <QtCore/QString>
#include <sys/stat.h>
