/*
 * Finds the program folder: a folder set by definirDossierProgramme comes first, then the running
 * application's folder, then the current working folder. The settings file is found there.
 */
#include "platform/programme.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& dossierDefini()
{
    static QString dossier;
    return dossier;
}
}

QString dossierProgramme()
{
    // An empty folder counts as none set, so setting an empty string brings back the default
    // lookup.
    if (!dossierDefini().isEmpty())
        return dossierDefini();
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void definirDossierProgramme(const QString& dossier)
{
    dossierDefini() = dossier;
}

QString fichierReglages()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("initialisation.ini"));
}
