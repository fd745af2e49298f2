#pragma once
// List files (*.ast): one 74-byte Windows-1252 line per sight, no header.
// Fixed fields: body 13, date 11, time 14, true altitude 9, latitude 11,
// longitude 12, body number 2, then CR LF. Azimuth and intercept are not kept:
// they are computed again when a list is opened.
#include "navigation/mesure.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>


inline constexpr int tailleEnregistrementListe = 74;

// Dates go to the file as dd/MM/yyyy whatever the locale, so that a list
// written on one machine keeps its day and month on another. Angles keep the
// user's decimal sign when it is a comma, else a point, and are read back with
// the reader's own.
QByteArray ecrireListe(const QList<Mesure>& enregistrements);

struct LectureListe
{
    QList<Mesure> enregistrements;  // at most MAXIMUM_HAUTEURS; no azimuth nor intercept
    int nombreDansFichier = 0;                   // whole records in the file
    // The first record (0-based) whose date, time or body number is none;
    // reading stopped there. The reason names the field and its text.
    std::optional<int> enregistrementIllisible;
    QString raisonIllisible;
};
// An incomplete last record is ignored. Dates are read as dd/MM/yyyy, else in
// the user's short date form, and given back in the user's short date form.
LectureListe lireListe(const QByteArray& octets);

// The printed and copied line of one sight; the body number is left out.
QString ligneListe(const Mesure& mesure);
QString enteteImpression();
// The copy: each line ended by the platform's line end.
QString texteCopie(const QList<QString>& lignes);

// Nothing, with the reason, when the file cannot be read: anything but a
// regular file is refused at once, and so is a file of more than 1000 records.
std::optional<LectureListe> chargerListe(const QString& chemin, QString* erreur = nullptr);
// Replaces the file only once the new one is complete; false with the reason otherwise.
bool enregistrerListe(const QString& chemin, const QList<Mesure>& enregistrements,
                      QString* erreur = nullptr);
