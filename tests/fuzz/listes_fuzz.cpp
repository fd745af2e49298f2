// Lists of sights (*.ast), as "Ouvrir une liste" takes them: the records are
// read, each completed by its reduction until one is refused, and the fix is
// computed from those kept. What is kept is written again and must read back
// the same.
#include "navigation/fichierliste.h"
#include "navigation/point.h"
#include "navigation/reduction.h"
#include "support/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const LectureListe lecture = lireListe(octetsEntree(donnees, taille));
    verifier(lecture.enregistrements.size() <= MAXIMUM_HAUTEURS, "a list holds at most 19 sights");
    QList<Mesure> lues;
    for (Mesure ligne : lecture.enregistrements) {
        if (!completerMesure(ligne))
            break;
        lues.append(ligne);
    }
    calculerPointAstro(lues);

    const LectureListe relue = lireListe(ecrireListe(lecture.enregistrements));
    verifier(relue.enregistrements.size() == lecture.enregistrements.size() && !relue.enregistrementIllisible,
             "every record read is written again");
    for (qsizetype i = 0; i < relue.enregistrements.size(); ++i) {
        const Mesure& a = lecture.enregistrements[i];
        const Mesure& b = relue.enregistrements[i];
        verifier(a.astre == b.astre && a.date == b.date && a.heure == b.heure && a.hauteurVraie == b.hauteurVraie
                     && a.latitude == b.latitude && a.longitude == b.longitude && a.numeroAstre == b.numeroAstre,
                 "a record written again reads back the same cells");
    }
    return 0;
}
