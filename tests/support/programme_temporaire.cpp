/*
 * Builds a temporary program folder with the catalogue and, on request, the English language file,
 * then switches the program to it. The time-zone, clock-correction and language globals are
 * cleared both on entry and on exit, so each test starts from the same state and leaves none
 * behind. The settings file is read and written as Latin-1.
 */
#include "programme_temporaire.h"

#include "ephemeris/temps.h"
#include "platform/programme.h"
#include "support/test_paths.h"
#include "texts/langue.h"

#include <QDir>
#include <QFile>

namespace {
void remettreEtat()
{
    fuseauCourant = 0;
    fuseauPrecedent = 0;
    lettreFuseauCourant.clear();
    correctionHorloge = 0;
    fichierLangue.clear();
}
} // namespace

// With `nom` set, the folder goes in the system temporary directory as `nom` plus a random
// six-character suffix.
ProgrammeTemporaire::ProgrammeTemporaire(bool avecAnglais, const QString& nom)
    : dossier_(nom.isEmpty() ? QTemporaryDir() : QTemporaryDir(QDir(QDir::tempPath()).filePath(nom + QStringLiteral("-XXXXXX")))),
      precedent_(dossierProgramme())
{
    QDir source(sourceDir() + QStringLiteral("/data"));
    QFile::copy(source.filePath(QStringLiteral("catalogue.txt")), QDir(dossier()).filePath(QStringLiteral("catalogue.txt")));
    // The Langues folder is made first because QFile::copy does not create missing directories.
    if (avecAnglais) {
        QDir(dossier()).mkdir(QStringLiteral("Langues"));
        QFile::copy(source.filePath(QStringLiteral("Langues/English.lng")), anglais());
    }
    definirDossierProgramme(dossier());
    remettreEtat();
}

ProgrammeTemporaire::~ProgrammeTemporaire()
{
    definirDossierProgramme(precedent_);
    remettreEtat();
}

QString ProgrammeTemporaire::fichierIni() const
{
    return QDir(dossier()).filePath(QStringLiteral("initialisation.ini"));
}

QString ProgrammeTemporaire::anglais() const
{
    return QDir(dossier()).filePath(QStringLiteral("Langues/English.lng"));
}

QString ProgrammeTemporaire::texteIni() const
{
    QFile f(fichierIni());
    // A missing or unreadable settings file reads as empty text.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

void ProgrammeTemporaire::ecrireIni(const QString& texte) const
{
    QFile f(fichierIni());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(texte.toLatin1());
}
