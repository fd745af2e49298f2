/*
 * Reads the program clock once into the date and two-digit time texts that the sight windows
 * write, joins those into a colon-separated time, and asks before a measurement row is deleted.
 */
#include "controls/champsvisee.h"

#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/services.h"


QString TextesInstant::heure() const
{
    return heures + QLatin1Char(':') + minutes + QLatin1Char(':') + secondes;
}

TextesInstant textesHeureBord()
{
    const double maintenant = heureBord();
    // One reading feeds the value, the date and all three time parts alike.
    const QTime heure = heureDe(maintenant);
    return {maintenant, texteDateCourte(maintenant), heure.toString(QStringLiteral("HH")),
            heure.toString(QStringLiteral("mm")), heure.toString(QStringLiteral("ss"))};
}

bool suppressionConfirmee(int ligne)
{
    if (ligne == 0) {
        messageProgramme(QStringLiteral("Vous n'avez pas selectionné\n        de hauteur"));
        return false;
    }
    return messageProgramme(QStringLiteral("   Voulez-vous supprimer\n      cette hauteur ?"),
                                      BoutonsMessage::OuiNon)
           == ReponseMessage::Oui;
}
