#pragma once
#include <QDir>
#include <QString>

// Where the published data files lie; tests that compare with them skip when absent.
inline QString sharedDataDir() { return QString::fromUtf8(SV_SHARED_DATA_DIR); }
inline bool sharedDataPresent() { return QDir(sharedDataDir()).exists(); }
inline QString sourceDir() { return QString::fromUtf8(SV_SOURCE_DIR); }
inline QString builtProgramDir() { return QString::fromUtf8(SV_PROGRAM_DIR); }
