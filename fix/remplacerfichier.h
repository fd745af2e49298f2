#pragma once
#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary one, so that a failed or interrupted
// save leaves the old file as it was. False with the reason otherwise.
bool remplacerFichier(const QString& chemin, const QByteArray& octets, QString* erreur = nullptr);

// What the navigator is told of a save that did not go through.
QString messageEnregistrementImpossible(const QString& chemin, const QString& erreur);
