#pragma once
// A program folder in a temporary directory, with its data folder and the star
// catalogue loaded from it; the program folder in use before comes back at the end.
#include <QString>
#include <QTemporaryDir>

class ProgrammeAvecCatalogue
{
public:
    ProgrammeAvecCatalogue();
    ~ProgrammeAvecCatalogue();
    ProgrammeAvecCatalogue(const ProgrammeAvecCatalogue&) = delete;
    ProgrammeAvecCatalogue& operator=(const ProgrammeAvecCatalogue&) = delete;

    // False when the folder could not be made ready.
    bool pret() const { return pret_; }
    QString dossier() const { return dossier_.path(); }

private:
    QTemporaryDir dossier_;
    QString precedent_;
    bool pret_ = false;
};
