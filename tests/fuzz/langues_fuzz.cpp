// Language files (*.lng): the keyed messages, a whole section walked entry by
// entry, and the texts of a window with named controls replaced from it.
#include "platform/profil.h"
#include "support/fuzz.h"
#include "texts/langue.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

QWidget& fenetre()
{
    static QWidget* f = [] {
        auto* w = new QWidget;
        for (const char* nom : {"cmdBien", "cmdAnnuler"})
            (new QPushButton(w))->setObjectName(QString::fromLatin1(nom));
        (new QLabel(w))->setObjectName(QStringLiteral("Label1"));
        (new QLabel(w))->setObjectName(QStringLiteral("Label1"));  // a name two controls share
        (new QGroupBox(w))->setObjectName(QStringLiteral("fraFuseau"));
        return w;
    }();
    return *f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    fichierLangue = fichierEntree(octetsEntree(donnees, taille), QStringLiteral("Langue.lng"));
    for (const char* cle : {"astre", "Fermer", "x"})
        verifier(!traduireMessage(QString::fromLatin1(cle)).isEmpty(), "a keyed message is never empty");

    const QString section = lireSectionProfil(fichierLangue, QStringLiteral("messages"));
    int position = 0;
    for (int n = 0; n <= section.size(); ++n) {
        const int avant = position;
        if (lireCleValeur(position, section).cle.isEmpty())
            break;
        verifier(position > avant, "the walk of a section moves on");
    }
    traduireFeuille(&fenetre(), QStringLiteral("frmLangue"));
    fichierLangue.clear();
    return 0;
}
