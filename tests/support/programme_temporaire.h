#pragma once
// A fresh program folder in a temporary directory, with the catalogue and,
// when asked, the English language file; the clock state and the language
// choice go back to their state before a start.
#include <QString>
#include <QTemporaryDir>

class ProgrammeTemporaire
{
public:
    // `nom`: the start of the folder's name, any letters.
    explicit ProgrammeTemporaire(bool avecAnglais, const QString& nom = QString());
    ~ProgrammeTemporaire();

    QString dossier() const { return dossier_.path(); }
    QString fichierIni() const;
    QString anglais() const;
    // The settings file's text, line ends as written.
    QString texteIni() const;
    void ecrireIni(const QString& texte) const;

private:
    QTemporaryDir dossier_;
    QString precedent_;
};
