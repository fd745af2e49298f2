#pragma once
// Users and groups of a test's own, played in a child process by the
// super-user: the system's files with lines added, for that child alone.
#include <QByteArray>
#include <QString>

// In a child only: the system's users and groups, for this process and the
// ones it starts, with these lines after them (the first user line is the
// one looked up to tell that they are in use). False when the system allows
// it only to the super-user, or not at all, or when it asks a service instead
// of its files.
bool ajouterComptes(const QString& dossier, const QByteArray& utilisateurs, const QByteArray& groupes);

// The crew of sans_droits.h by name: membre1, membre2 and intrus, each with a
// group of his own, and the crew's group "bord" of all three.
bool ajouterComptesEquipage(const QString& dossier);
