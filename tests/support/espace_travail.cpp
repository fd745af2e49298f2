/*
 * Prepares and clears the shared program state around each work-window test, in an order that lets
 * windows be torn down while their area is still registered.
 */
#include "support/espace_travail.h"

#include "ephemeris/astres.h"
#include "ephemeris/temps.h"
#include "navigation/canevas.h"
#include "navigation/Journal.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/fenetres.h"
#include "texts/langue.h"

#include <QCoreApplication>

void EspaceTravail::SetUp()
{
    ASSERT_TRUE(creerDossierData());
    reinitialiserAstres();
    chargerCatalogue();
    lettreFuseauCourant = QStringLiteral("Z");
    etatCanevas() = EtatCanevas();
    definirCanevasAffiche(false);
    zone_.resize(1366, 740);
    zone_.show();
    registre().definirZoneMdi(&zone_);
}

void EspaceTravail::TearDown()
{
    registre().dechargerTout();
    // Runs pending deferred deletions now, so any window whose deletion was deferred is destroyed
    // before the area is unregistered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    registre().definirZoneMdi(nullptr);
    if (journalOuvert())
        journal().fermer();
    definirCanevasAffiche(false);
    etatCanevas() = EtatCanevas();
    reinitialiserAstres();
}
