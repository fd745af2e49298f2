/*
 * Saves a whole file in one step through QSaveFile, and words the message the navigator sees when
 * such a save fails.
 */
#include "fix/remplacerfichier.h"

#include <QDir>
#include <QSaveFile>

bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* erreur)
{
    QSaveFile fichier(chemin);
    // The && chain stops at the first failure. A short write counts as a failure, so commit never
    // runs on partial contents.
    if (fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit())
        return true;
    if (erreur)
        *erreur = fichier.errorString();
    fichier.cancelWriting();
    return false;
}

QString messageEnregistrementImpossible(const QString& chemin, const QString& erreur)
{
    return QStringLiteral("Impossible d'enregistrer %1 :\n%2").arg(QDir::toNativeSeparators(chemin), erreur);
}
