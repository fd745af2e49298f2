#include "fix/remplacerfichier.h"

#include <QSaveFile>

bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* erreur)
{
    QSaveFile fichier(chemin);
    if (fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size() && fichier.commit())
        return true;
    if (erreur)
        *erreur = fichier.errorString();
    fichier.cancelWriting();
    return false;
}
