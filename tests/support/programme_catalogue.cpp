/*
 * Points the program at a throwaway folder holding a copy of the source catalogue and a data
 * folder, loads that catalogue, and restores the earlier program folder on destruction.
 */
#include "programme_catalogue.h"

#include "platform/dossierdata.h"
#include "platform/programme.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <QDir>
#include <QFile>

ProgrammeAvecCatalogue::ProgrammeAvecCatalogue() : precedent_(dossierProgramme())
{
    definirDossierProgramme(dossier_.path());
    pret_ = QFile::copy(sourceDir() + QStringLiteral("/data/catalogue.txt"),
                        QDir(dossier_.path()).filePath(QStringLiteral("catalogue.txt")))
            && creerDossierData();
    chargerCatalogue();
}

ProgrammeAvecCatalogue::~ProgrammeAvecCatalogue()
{
    definirDossierProgramme(precedent_);
}
