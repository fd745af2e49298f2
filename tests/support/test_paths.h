#pragma once
#include "support/nombres_texte.h"
#include <QDir>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Where the published data files lie; tests that compare with them skip when absent.
inline QString sharedDataDir() { return QString::fromUtf8(SV_SHARED_DATA_DIR); }
inline bool sharedDataPresent() { return QDir(sharedDataDir()).exists(); }
inline QString sourceDir() { return QString::fromUtf8(SV_SOURCE_DIR); }
inline QString builtProgramDir() { return QString::fromUtf8(SV_PROGRAM_DIR); }

// The lines of a data file of the sources (a path from the root), less blank lines and the
// comments that start with '#'.
inline std::vector<std::string> lignesDeDonnees(const char* relatif)
{
    std::ifstream in(sourceDir().toStdString() + "/" + relatif);
    std::vector<std::string> lignes;
    for (std::string ligne; std::getline(in, ligne);)
        if (!ligne.empty() && ligne[0] != '#')
            lignes.push_back(ligne);
    return lignes;
}

// The numbers of a data line, decimal or hexadecimal, one per call in the line's order.
class LectureNombres
{
public:
    explicit LectureNombres(const std::string& ligne) : champs_(ligne) {}
    double operator()()
    {
        std::string texte;
        champs_ >> texte;
        return nombreTexte(texte);
    }

private:
    std::istringstream champs_;
};
