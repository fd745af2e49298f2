#pragma once
#include <QString>

// The program folder: the executable's folder, unless a test set another.
QString dossierProgramme();
void definirDossierProgramme(const QString& dossier);

// The settings file, in the program folder.
QString fichierReglages();
