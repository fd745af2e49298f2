// Logbook files (*.jou), as the logbook window opens them: a file read is
// shown point by point and written back byte for byte; a point is inserted
// and one moved.
#include "navigation/fichierjournal.h"
#include "platform/dates.h"
#include "support/fuzz.h"
#include "texts/textes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const QByteArray octets = octetsEntree(donnees, taille);
    std::optional<QList<TypePointJournal>> points = lireJournal(octets);
    if (!points)
        return 0;
    verifier(ecrireJournal(*points) == octets, "a logbook read is written back byte for byte");
    for (const TypePointJournal& p : *points) {
        formatLatitude(p.latitude);
        formatLongitude(p.longitude);
        texteDateCourte(p.date);
    }
    if (!points->isEmpty()) {
        const qsizetype nombre = points->size();
        const int place = insererPointJournal(*points, points->back());
        verifier(points->size() == nombre + 1 && place >= 1 && place <= nombre + 1, "a point inserted has its place");
        const int nouvelle = replacerPointJournal(*points, 1, points->back());
        verifier(points->size() == nombre + 1 && nouvelle >= 1 && nouvelle <= nombre + 1, "a point moved keeps the count");
    }
    return 0;
}
